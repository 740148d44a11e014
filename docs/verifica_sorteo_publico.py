#!/usr/bin/env python3
# Verifier of a public draw made with the method QUORVEL-SORTEO-PUBLICO-1.
#
# It needs nothing but Python 3 and its standard library: it does not use the program, its
# database or any of its files. It reads the census file used for the draw and the values
# printed in the act ("Datos para repetir el sorteo": one NAME=value line each, copied to a
# text file), works out the draw again from the page of the manual that describes the method,
# and prints every post of every station, and the incidents when some station cannot be filled.
#
#   python3 verifica_sorteo_publico.py --censo CENSO.TXT --datos DATOS.TXT
#
# Exit status: 0 done; 2 bad input; 3 done, but the census file is not the one of the act
# (its SHA-256 differs from H), so the posts printed are not those of the act.

import argparse
import datetime
import hashlib
import sys
import urllib.parse

METODO = "QUORVEL-SORTEO-PUBLICO-1"
DOS_64 = 1 << 64


def falla(texto):
    print("ERROR: " + texto, file=sys.stderr)
    sys.exit(2)


# ------------------------------------------------------------------------------------------
# The act's values


def lee_datos(ruta):
    datos = {"LINEA": [], "MESA": [], "EXCLUIDOS": "", "SORTEADOS_ANTES": ""}
    with open(ruta, encoding="utf-8") as f:
        for linea in f:
            linea = linea.rstrip("\r\n")
            if not linea.strip() or "=" not in linea:
                continue
            nombre, valor = linea.split("=", 1)
            nombre = nombre.strip().upper()
            if nombre in ("LINEA", "MESA"):
                datos[nombre].append(valor)
            elif nombre in ("EXCLUIDOS", "SORTEADOS_ANTES"):
                # A long list comes in several lines.
                datos[nombre] += "," + valor.strip()
            else:
                datos[nombre] = valor.strip()
    return datos


def canonico(lineas):
    """V: per line, every run of the digits 0-9 without its leading zeros and followed by a
    dot; a line holding a digit closed by a slash; lines without digits left out."""
    v = ""
    for linea in lineas:
        de_linea = ""
        i = 0
        while i < len(linea):
            if "0" <= linea[i] <= "9":
                j = i
                while j < len(linea) and "0" <= linea[j] <= "9":
                    j += 1
                numero = linea[i:j].lstrip("0") or "0"
                de_linea += numero + "."
                i = j
            else:
                i += 1
        if de_linea:
            v += de_linea + "/"
    return v


def numeros_de(texto):
    return {int(x) for x in texto.split(",") if x.strip()}


# ------------------------------------------------------------------------------------------
# The stream of numbers


class Flujo:
    def __init__(self, clave):
        self.clave = clave
        self.bloque = 0
        self.pendientes = []

    def siguiente(self):
        if not self.pendientes:
            b = hashlib.sha256(self.clave + self.bloque.to_bytes(8, "big")).digest()
            self.pendientes = [int.from_bytes(b[i:i + 8], "big") for i in (0, 8, 16, 24)]
            self.bloque += 1
        return self.pendientes.pop(0)

    def indice(self, m):
        if m == 1:
            return 0
        limite = DOS_64 - (DOS_64 % m)
        while True:
            x = self.siguiente()
            if x < limite:
                return x % m


# ------------------------------------------------------------------------------------------
# The census file


def registros(contenido):
    """The records of the census file as bytes of one character each (Windows-1252)."""
    utf8 = False
    if contenido.startswith(b"\xef\xbb\xbf"):
        contenido = contenido[3:]
        utf8 = True
    elif any(b > 127 for b in contenido):
        try:
            contenido.decode("utf-8")
            utf8 = True
        except UnicodeDecodeError:
            utf8 = False
    lineas = contenido.split(b"\n")
    lineas = [l[:-1] if l.endswith(b"\r") else l for l in lineas]
    # Blank lines at the very end are not records.
    while lineas and not lineas[-1].strip(b" \t\r"):
        lineas.pop()
    if utf8:
        lineas = [l.decode("utf-8").encode("cp1252", errors="replace") for l in lineas]
    for numero, l in enumerate(lineas, 1):
        if not (841 <= len(l) <= 843 or 867 <= len(l) <= 869):
            falla("la línea %d del censo tiene %d caracteres" % (numero, len(l)))
    return lineas


def entero(texto):
    """The number a field holds, 0 when it is not a number (blanks around it allowed)."""
    t = texto.strip(b" ")
    signo = 1
    if t[:1] in (b"+", b"-"):
        signo = -1 if t[:1] == b"-" else 1
        t = t[1:]
    if not t or not t.isdigit():
        return 0
    return signo * int(t)


def nacimiento(r):
    """The date of birth: None when the day is below 1; 30/12/1899 when it does not exist."""
    if entero(r[798:800]) < 1:
        return None
    d, m, a = r[798:800].strip(b" "), r[800:802].strip(b" "), r[802:806].strip(b" ")
    try:
        if d.isdigit() and m.isdigit() and a.isdigit():
            return datetime.date(int(a), int(m), int(d))
    except ValueError:
        pass
    return datetime.date(1899, 12, 30)


def clave_mesa(r):
    return (r[63:65].rstrip(b" "), r[65:69].rstrip(b" "), r[69:70].rstrip(b" "))


def mismo_dia(fecha, ano):
    try:
        return datetime.date(ano, fecha.month, fecha.day)
    except ValueError:  # 29 February in a year that is not a leap year
        return datetime.date(ano, 2, 28)


# ------------------------------------------------------------------------------------------
# The draw


def sortea(lineas, datos):
    fe = datetime.datetime.strptime(datos["FECHAELECTORAL"], "%d/%m/%Y").date()
    edad1, edad2 = int(datos["EDAD1"]), int(datos["EDAD2"])
    d1 = mismo_dia(fe, fe.year - edad1)
    d2 = mismo_dia(fe, fe.year - edad2) + datetime.timedelta(days=1)
    rangos = {"P": (datos["P_TITULO_1"].encode(), datos["P_TITULO_2"].encode()),
              "V": (datos["V_TITULO_1"].encode(), datos["V_TITULO_2"].encode())}
    solo_cer = datos["SORTEARCERE"] == "N"
    fuera = numeros_de(datos.get("EXCLUIDOS", "")) | numeros_de(datos.get("SORTEADOS_ANTES", ""))

    # The stations: those of the census, with the numbers of the act where they differ.
    cuentas = {}
    for r in lineas:
        cuentas.setdefault(clave_mesa(r), (1, 2, 2, 2))
    for m in datos["MESA"]:
        partes = m.split("|")
        clave = tuple(urllib.parse.unquote_to_bytes(p) for p in partes[:3])
        if partes[3] == "NO":
            cuentas.pop(clave, None)
        else:
            cuentas[clave] = tuple(int(x) for x in partes[3:7])

    # The candidates of each station and kind of post, in load order.
    candidatos = {(clave, pv): [] for clave in cuentas for pv in "PV"}
    for orden, r in enumerate(lineas, 1):
        clave = clave_mesa(r)
        if clave not in cuentas or orden in fuera:
            continue
        f = nacimiento(r)
        if f is None or not (d2 <= f <= d1):
            continue
        cere = len(r) == 867 and r[841:866].strip(b" ") != b""
        if solo_cer and cere:
            continue
        grado = r[836:837].rstrip(b" ")
        for pv in "PV":
            desde, hasta = rangos[pv]
            if grado and desde <= grado <= hasta:
                candidatos[(clave, pv)].append(orden)

    clave_k = hashlib.sha256(("%s|%s|%s|%s" % (METODO, datos["H"], datos["V"], datos["F"]))
                             .encode("ascii")).digest()
    flujo = Flujo(clave_k)
    elegidos = set()
    puestos, incidencias = [], []
    primero = int(datos["F"])
    for n in range(primero, primero + int(datos["SORTEOS"])):
        for clave in sorted(cuentas):
            presi, presi_s, vocal, vocal_s = cuentas[clave]
            for pv in "PV":
                titulares, suplentes = (presi, presi_s) if pv == "P" else (vocal, vocal_s)
                plazas = titulares * suplentes + titulares
                quedan = [c for c in candidatos[(clave, pv)] if c not in elegidos]
                if not quedan:
                    incidencias.append((n, clave, pv, "ninguno", plazas))
                    continue
                if len(quedan) < plazas:
                    incidencias.append((n, clave, pv, "insuficientes", plazas))
                rango = {}
                for i in range(min(plazas, len(quedan))):
                    k = flujo.indice(len(quedan))
                    elector = quedan.pop(k)
                    elegidos.add(elector)
                    if titulares <= 0:
                        ts, orpv = "T", 1
                    else:
                        ts, orpv = ("T" if i < titulares else "S"), i % titulares + 1
                    orts = 1
                    if ts == "S":
                        rango[orpv] = rango.get(orpv, 0) + 1
                        orts = rango[orpv]
                    puestos.append((n, clave, pv, ts, orpv, orts, elector))
    return puestos, incidencias, flujo


def texto(b):
    return b.decode("cp1252", errors="replace")


def main():
    p = argparse.ArgumentParser(description="Repite un sorteo hecho con el método " + METODO)
    p.add_argument("--censo", required=True, help="el fichero del censo usado en el sorteo")
    p.add_argument("--datos", required=True, help="los datos del acta, una línea NOMBRE=valor")
    a = p.parse_args()
    datos = lee_datos(a.datos)
    for nombre in ("H", "F", "SORTEOS", "FECHAELECTORAL", "EDAD1", "EDAD2", "P_TITULO_1",
                   "P_TITULO_2", "V_TITULO_1", "V_TITULO_2", "SORTEARCERE"):
        if nombre not in datos:
            falla("faltan los datos de " + nombre)
    if datos.get("METODO", METODO) != METODO:
        falla("el acta no es de un sorteo con el método " + METODO)
    if datos["LINEA"]:
        v = canonico(datos["LINEA"])
        if "V" in datos and datos["V"] != v:
            falla("los números tecleados dan %s y el acta dice %s" % (v, datos["V"]))
        datos["V"] = v
    if "V" not in datos:
        falla("faltan los números del sorteo (LINEA o V)")

    with open(a.censo, "rb") as f:
        contenido = f.read()
    huella = hashlib.sha256(contenido).hexdigest()
    lineas = registros(contenido)
    puestos, incidencias, flujo = sortea(lineas, datos)

    print("METODO %s" % METODO)
    print("V %s" % datos["V"])
    print("H %s" % huella)
    for n, clave, pv, ts, orpv, orts, orden in puestos:
        r = lineas[orden - 1]
        nombre = "%s %s, %s" % (texto(r[420:445]).strip(), texto(r[445:470]).strip(),
                                texto(r[400:420]).strip())
        print("PUESTO %d|%s|%s|%s|%s|%s|%d|%d|%d|%s|%s" % (
            n, texto(clave[0]), texto(clave[1]), texto(clave[2]), pv, ts, orpv, orts, orden,
            texto(r[807:816]).strip(), nombre))
    for n, clave, pv, causa, plazas in incidencias:
        print("INCIDENCIA %d|%s|%s|%s|%s|%s|%d" % (n, texto(clave[0]), texto(clave[1]),
                                                   texto(clave[2]), pv, causa, plazas))
    print("NUMEROS_USADOS %d" % flujo_usados(flujo))
    if huella != datos["H"]:
        print("AVISO: la huella SHA-256 del fichero (%s) no es la del acta (%s): no es el mismo "
              "censo." % (huella, datos["H"]), file=sys.stderr)
        return 3
    return 0


def flujo_usados(flujo):
    return flujo.bloque * 4 - len(flujo.pendientes)


if __name__ == "__main__":
    sys.exit(main())
