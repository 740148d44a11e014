#!/usr/bin/env bash
# A Firebird 3 server private to the test suite: its own configuration, security database,
# lock folder and data folder under DIR, listening on a free loopback port. Never the system
# service, which it neither needs nor disturbs.
#
#   servidor_firebird.sh arranca DIR   starts it; writes DIR/puerto, DIR/clave (SYSDBA's
#                                      password, owner-only) and DIR/pid
#   servidor_firebird.sh para DIR      stops it and removes its databases
set -euo pipefail

accion="${1:-}"
DIR="${2:-}"
if [ -z "$accion" ] || [ -z "$DIR" ]; then
  echo "Uso: $0 arranca|para DIR" >&2
  exit 2
fi
RAIZ_SISTEMA=/usr/lib/x86_64-linux-gnu/firebird/3.0
[ -d "$RAIZ_SISTEMA" ] || RAIZ_SISTEMA="$(dirname "$(dpkg -L firebird3.0-server-core | grep '/plugins$' | head -1)")"
SERVIDOR=/usr/sbin/firebird

para() {
  if [ -f "$DIR/pid" ]; then
    local pid
    pid="$(cat "$DIR/pid")"
    # Only the process this script started: its pid and its command line both match.
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "firebird" ]; then
      kill -TERM "$pid" 2>/dev/null || true
      for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$DIR/pid"
  fi
  rm -rf "$DIR/datos" "$DIR/lock"
}

libre() {
  # A port nobody listens on: a connection to it is refused.
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

arranca() {
  para
  mkdir -p "$DIR"
  chmod 700 "$DIR"
  rm -rf "$DIR/raiz"
  mkdir -p "$DIR/raiz" "$DIR/lock" "$DIR/datos"
  for f in plugins UDF lib firebird.msg plugins.conf; do
    ln -s "$RAIZ_SISTEMA/$f" "$DIR/raiz/$f"
  done
  # The character sets' module is looked up under the root by its real path: a link to the
  # system's folder is not followed, and without it no ISO8859_1 column can be made.
  cp -r "$RAIZ_SISTEMA/intl" "$DIR/raiz/intl"
  : > "$DIR/raiz/databases.conf"
  local clave puerto
  clave="$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' | head -c 20)"
  puerto=""
  for _ in $(seq 1 50); do
    local p=$((20000 + RANDOM % 30000))
    if libre "$p"; then puerto="$p"; break; fi
  done
  [ -n "$puerto" ] || { echo "No hay un puerto libre para el servidor de pruebas." >&2; exit 1; }
  cat > "$DIR/raiz/firebird.conf" <<CONF
RemoteServicePort = $puerto
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $DIR/raiz/security3.fdb
ServerMode = Super
UdfAccess = None
ExternalFileAccess = None
CONF
  export FIREBIRD="$DIR/raiz" FIREBIRD_LOCK="$DIR/lock" FIREBIRD_TMP="$DIR/lock"
  (
    cd "$DIR/raiz"
    echo "CREATE DATABASE '$DIR/raiz/security3.fdb';" | isql-fb -q -user SYSDBA >/dev/null
    printf "CREATE USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$clave" |
      isql-fb -q -user SYSDBA "$DIR/raiz/security3.fdb" >/dev/null
  )
  (umask 077 && printf '%s\n' "$clave" > "$DIR/clave")
  echo "$puerto" > "$DIR/puerto"
  # A session of its own, so that the test runner's signals to its group do not reach it;
  # its output goes to a file, so that it holds none of the runner's pipes.
  setsid "$SERVIDOR" </dev/null >"$DIR/servidor.log" 2>&1 &
  echo $! > "$DIR/pid"
  unset FIREBIRD FIREBIRD_LOCK FIREBIRD_TMP
  for _ in $(seq 1 300); do
    if ! libre "$puerto"; then
      return 0
    fi
    if ! kill -0 "$(cat "$DIR/pid")" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  echo "El servidor Firebird de pruebas no ha arrancado:" >&2
  cat "$DIR/servidor.log" >&2 || true
  para
  exit 1
}

case "$accion" in
  arranca) arranca ;;
  para) para ;;
  *) echo "Uso: $0 arranca|para DIR" >&2; exit 2 ;;
esac
