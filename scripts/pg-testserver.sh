#!/usr/bin/env bash
# Starts or stops the private PostgreSQL 15 server of the tests:
#   pg-testserver.sh start|stop FOLDER
# The server listens only on a socket in FOLDER (port 5432 names the socket,
# no network port is opened) and trusts local connections. PostgreSQL refuses
# to run as root, so as root it runs as the user "postgres".
set -euo pipefail
aktion=$1
ordner=$2
bin=/usr/lib/postgresql/15/bin

als_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$aktion" in
  start)
    if [ -f "$ordner/daten/postmaster.pid" ]; then
      als_server "$bin/pg_ctl" -D "$ordner/daten" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$ordner"
    mkdir -p "$ordner"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$ordner"
    als_server "$bin/initdb" -D "$ordner/daten" -U postgres --auth=trust --encoding=UTF8 --locale=C.UTF-8 >"$ordner/initdb.log" 2>&1 \
      || { cat "$ordner/initdb.log" >&2; exit 1; }
    als_server "$bin/pg_ctl" -D "$ordner/daten" -l "$ordner/server.log" -w -t 30 \
      -o "-c listen_addresses='' -c unix_socket_directories='$ordner' -p 5432 -c fsync=off -c max_connections=200" start \
      || { cat "$ordner/server.log" >&2; exit 1; }
    ;;
  stop)
    if [ -f "$ordner/daten/postmaster.pid" ]; then
      als_server "$bin/pg_ctl" -D "$ordner/daten" -m fast -w stop
    fi
    rm -rf "$ordner"
    ;;
  *)
    echo "Aufruf: $0 start|stop ORDNER" >&2
    exit 2
    ;;
esac
