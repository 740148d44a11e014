#!/usr/bin/env bash
# The Debian package, made and tried as a user would get it. Run by CTest (test "paquete_deb"):
#   bash paquete_deb.sh SOURCE_DIR OUTPUT_DIR VERSION
# 1. builds the package with debhelper from a copy of the sources (dpkg-buildpackage -b);
# 2. checks that debian/changelog has CMake's version, that lintian finds no error or warning
#    (-EvIL +pedantic) and that appstreamcli accepts the software centre's entry;
# 3. resolves the package's dependencies as apt would on a machine with nothing installed (an
#    empty dpkg status), and "installs" it there: the package's files are unpacked into a root
#    of their own and its programs run with a PATH that holds only the programs of the packages
#    apt would install (plus Debian's essential ones), so that a program the package uses but
#    does not depend on (pdfunite, lp) is missing here as it would be on that machine;
# 4. with that installation: crear-base, a census load, sortear, and combinar to one PDF.
set -euo pipefail
FUENTE=$(cd "$1" && pwd)
mkdir -p "$2"
SALIDA=$(cd "$2" && pwd)
VERSION=$3
fallo() { echo "FALLO: $*" >&2; exit 1; }

rm -rf "$SALIDA"
mkdir -p "$SALIDA/fuente"
# The sources as a fresh clone has them: no build tree, no earlier package build.
tar -C "$FUENTE" --exclude=./build --exclude='./build-*' --exclude=./.git --exclude='./obj-*' \
    --exclude=./debian/quorvel --exclude=./debian/.debhelper -cf - . | tar -C "$SALIDA/fuente" -xf -

echo "== dpkg-buildpackage"
(cd "$SALIDA/fuente" &&
 QUORVEL_CCACHE=1 DEB_BUILD_OPTIONS="parallel=4" dpkg-buildpackage -b -uc -us \
     >"$SALIDA/dpkg-buildpackage.log" 2>&1) ||
    { tail -15 "$SALIDA/dpkg-buildpackage.log" | cut -c1-300; fallo "dpkg-buildpackage"; }
DEB=$(ls "$SALIDA"/quorvel_*.deb)
CHANGES=$(ls "$SALIDA"/quorvel_*.changes)
echo "$DEB"

echo "== versión"
enChangelog=$(dpkg-parsechangelog -l "$FUENTE/debian/changelog" -S Version)
[ "$enChangelog" = "$VERSION" ] ||
    fallo "debian/changelog dice $enChangelog y CMake $VERSION"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fallo "el paquete no tiene la versión $VERSION"

echo "== lintian -EvIL +pedantic"
lintian -EvIL +pedantic --fail-on error,warning "$CHANGES" 2>&1 | tee "$SALIDA/lintian.txt" ||
    fallo "lintian encuentra errores o avisos"
if grep -E '^[EW]: ' "$SALIDA/lintian.txt"; then fallo "lintian encuentra errores o avisos"; fi

echo "== contenido"
dpkg-deb -c "$DEB" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }' >"$SALIDA/contenido.txt"
for f in ./usr/bin/quorvel ./usr/bin/quorvel-cli ./usr/share/applications/quorvel.desktop \
         ./usr/share/icons/hicolor/scalable/apps/quorvel.svg \
         "./usr/share/quorvel/Manual del usuario.pdf" ./usr/share/quorvel/WTextos/N1a_N1b.fodt \
         ./usr/share/quorvel/verifica_sorteo_publico.py \
         ./usr/share/quorvel/translations/quorvel_es.qm ./usr/share/quorvel/translations/quorvel_ca.qm \
         ./usr/share/metainfo/es.quorvel.quorvel.metainfo.xml \
         ./usr/share/man/man1/quorvel.1.gz ./usr/share/man/man1/quorvel-cli.1.gz \
         ./usr/share/bash-completion/completions/quorvel-cli \
         ./usr/share/doc/quorvel/copyright ./usr/share/doc/quorvel/changelog.gz; do
    grep -qxF -- "$f" "$SALIDA/contenido.txt" || fallo "el paquete no contiene $f"
done
# No office data travels in the package: it is made in the user's folder on first start.
if grep -E 'MESAS\.FDB|^\./usr/bin/WTextos' "$SALIDA/contenido.txt"; then
    fallo "el paquete lleva datos de una oficina"
fi
RAIZ="$SALIDA/raiz"
dpkg-deb -x "$DEB" "$RAIZ"
echo "== appstreamcli validate"
appstreamcli validate --no-net --pedantic "$RAIZ/usr/share/metainfo/es.quorvel.quorvel.metainfo.xml"

echo "== dependencias"
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
RECOMMENDS=$(dpkg-deb -f "$DEB" Recommends)
echo "Depends: $DEPENDS"
echo "Recommends: $RECOMMENDS"
for p in poppler-utils cups-client libreoffice-writer libqt6sql6-ibase firebird3.0-server-core \
         fonts-liberation2 xdg-utils libqt6widgets6 libfbclient2; do
    grep -qE "(^|[ ,])$p([ ,(]|$)" <<<"$DEPENDS" || fallo "Depends no nombra $p"
done
# The spreadsheet is opened only through the desktop: recommended, not required.
grep -qE "(^|[ ,])libreoffice-calc([ ,(]|$)" <<<"$DEPENDS" && fallo "libreoffice-calc en Depends"
grep -qE "(^|[ ,])libreoffice-calc([ ,(]|$)" <<<"$RECOMMENDS" || fallo "Recommends no nombra libreoffice-calc"

: >"$SALIDA/status-vacio"
apt-get -s -q --no-install-recommends -o Dir::State::status="$SALIDA/status-vacio" \
    -o Debug::NoLocking=1 install "$DEB" >"$SALIDA/apt-simulado.txt" 2>&1 ||
    { cat "$SALIDA/apt-simulado.txt"; fallo "apt no puede instalar el paquete desde cero"; }
awk '$1 == "Inst" { print $2 }' "$SALIDA/apt-simulado.txt" | sort -u >"$SALIDA/instalaria.txt"
echo "apt instalaría $(wc -l <"$SALIDA/instalaria.txt") paquetes en una máquina vacía"
for p in poppler-utils cups-client libreoffice-writer; do
    grep -qx "$p" "$SALIDA/instalaria.txt" || fallo "apt no instalaría $p"
done

echo "== instalación"
# The programs of those packages and of the essential ones, each as this machine has it.
LIMPIO="$SALIDA/bin-limpio"
mkdir -p "$LIMPIO"
{ cat "$SALIDA/instalaria.txt"
  dpkg-query -W -f '${Package} ${Essential}\n' | awk '$2 == "yes" { print $1 }'; } |
    sort -u | while read -r p; do
    dpkg-query -W -f '${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || continue
    { dpkg -L "$p" | grep -E '^/(usr/)?s?bin/[^/]+$' || true; } | while read -r exe; do
        if [ -x "$exe" ] && [ ! -d "$exe" ]; then ln -sf "$exe" "$LIMPIO/"; fi
    done
done
export PATH="$RAIZ/usr/bin:$LIMPIO"
export HOME="$SALIDA/home" XDG_CACHE_HOME="$SALIDA/home/.cache" XDG_CONFIG_HOME="$SALIDA/home/.config"
export XDG_DATA_HOME="$SALIDA/home/.local/share" XDG_RUNTIME_DIR="$SALIDA/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QUORVEL_CARPETA QUORVEL_DB
CARPETA="$HOME/Quorvel"
command -v pdfunite >/dev/null || fallo "pdfunite no está en la instalación limpia"
CLI="$RAIZ/usr/bin/quorvel-cli"
"$CLI" --version
"$CLI" --version | grep -qx "quorvel-cli $VERSION" || fallo "--version no dice $VERSION"
echo "== crear-base"
"$CLI" crear-base
[ -f "$CARPETA/MESAS.FDB" ] || fallo "crear-base no creó $CARPETA/MESAS.FDB"
[ -f "$CARPETA/WTextos/N1a_N1b.fodt" ] || fallo "crear-base no copió las plantillas instaladas"
# Page 1 of the window ("Datos generales del sorteo") filled as a clerk would, through this
# machine's isql: the package has no command for it.
[ -x /usr/bin/isql-fb ] || fallo "hace falta isql-fb (firebird3.0-utils) para la prueba"
/usr/bin/isql-fb -q -user SYSDBA "$CARPETA/MESAS.FDB" <<'SQL' || fallo "no se pudieron escribir los datos generales"
UPDATE MIEMBROS SET FECHAELECTORAL = DATE '2027-05-23', FECHASORTEO = DATE '2027-04-30',
  HORASORTEO = '10:30', JUNTADE = 'Teruel', TIPOELECCIONES = 'LOCALES',
  NOMBREAYTO = 'AYUNTAMIENTO DE TERUEL', MUNICIPIOAYTO = 'Teruel', PROVINCIAAYTO = 'Teruel',
  P_TITULO_1 = 4, P_TITULO_2 = 4, V_TITULO_1 = 3, V_TITULO_2 = 4, EDAD1 = 18, EDAD2 = 70,
  NUMSORTEOSRESERVA = 0, SORTEARCERE = 'N';
COMMIT;
SQL
echo "== cargar-censo"
# Enough stations for more than 200 letters: the letters are converted in pieces of 200 and
# joined with pdfunite, the program a package without poppler-utils lacked.
"$CLI" censo-ejemplo "$SALIDA/censo.txt" --electores 1800 --mesas 18
"$CLI" --si cargar-censo "$SALIDA/censo.txt"
/usr/bin/isql-fb -q -user SYSDBA "$CARPETA/MESAS.FDB" <<'SQL' || fallo "no se pudieron escribir los puestos de las mesas"
UPDATE MESAS SET PRESI = 1, PRESI_S = 2, VOCAL = 2, VOCAL_S = 4;
COMMIT;
SQL
echo "== sortear"
"$CLI" --si sortear
echo "== combinar"
"$CLI" --si combinar --sorteo 1 --plantilla N1a_N1b --salida "$SALIDA/cartas.pdf" |
    tee "$SALIDA/combinar.txt"
cartas=$(sed -n 's/^\([0-9]*\) cartas escritas.*/\1/p' "$SALIDA/combinar.txt")
[ "${cartas:-0}" -gt 200 ] || fallo "se esperaban más de 200 cartas y hay ${cartas:-0}"
paginas=$(pdfinfo "$SALIDA/cartas.pdf" | sed -n 's/^Pages: *//p')
echo "cartas.pdf: $paginas páginas"
[ "${paginas:-0}" -ge "$cartas" ] || fallo "el PDF tiene menos páginas que cartas"
pdftotext "$SALIDA/cartas.pdf" "$SALIDA/cartas.txt"
grep -c "NOMBRAMIENTO Y CITACIÓN DE MIEMBRO DE MESA ELECTORAL" "$SALIDA/cartas.txt" >/dev/null ||
    fallo "las cartas no son las del modelo N1a"
echo "paquete_deb: correcto"
