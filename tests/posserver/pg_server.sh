#!/usr/bin/env bash
# A throwaway PostgreSQL server for the position server's tests and benchmark.
#
#   pg_server.sh start STATE     initdb into a new folder under /tmp and start the server there
#   pg_server.sh restart STATE   stop it (fast: sessions are ended) and start it again
#   pg_server.sh down STATE      stop it, keeping its folder
#   pg_server.sh up STATE        start it again after down
#   pg_server.sh stop STATE      stop it and remove its folder
#
# The server listens on a Unix socket in its own folder only (no TCP port, so parallel runs
# never meet), with the superuser "fleetor" and password authentication. STATE (a folder) gets:
#   socket   the socket folder, for the data sources' Servername
#   pgpass   a password file (mode 0600) for PGPASSFILE: the password never goes to odbc.ini
#   cluster  the server's folder, for restart and stop
#   skip     instead of the above when no PostgreSQL is installed: why the tests cannot run
# PostgreSQL refuses to run as root: under root the server runs as "nobody".
set -euo pipefail

command=$1
state=$2
mkdir -p "$state"

as_server() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)

stop_cluster() {
    local cluster
    cluster=$(cat "$state/cluster" 2>/dev/null || true)
    if [ -n "$cluster" ] && [ -d "$cluster" ]; then
        as_server "$bindir/pg_ctl" stop -D "$cluster/data" -m immediate -w >/dev/null 2>&1 || true
        rm -rf "$cluster"
    fi
    rm -f "$state/cluster" "$state/socket" "$state/pgpass" "$state/skip"
}

case "$command" in
start)
    stop_cluster
    if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
        echo "no PostgreSQL server installed (/usr/lib/postgresql/*/bin/initdb)" > "$state/skip"
        cat "$state/skip"
        exit 0
    fi
    cluster=$(mktemp -d /tmp/vx-pg.XXXXXX)
    chmod 0755 "$cluster"
    password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    printf '%s\n' "$password" > "$cluster/pwfile"
    if [ "$(id -u)" -eq 0 ]; then chown nobody "$cluster" "$cluster/pwfile"; fi
    as_server "$bindir/initdb" -D "$cluster/data" -U fleetor --pwfile="$cluster/pwfile" \
        --auth=scram-sha-256 --encoding=UTF8 --locale=C >"$cluster/initdb.log" 2>&1 ||
        { cat "$cluster/initdb.log"; exit 1; }
    rm -f "$cluster/pwfile"
    printf '%s\n' "$cluster" > "$state/cluster"
    printf "listen_addresses = ''\nunix_socket_directories = '%s'\nport = 5432\n" "$cluster" \
        >> "$cluster/data/postgresql.conf"
    as_server "$bindir/pg_ctl" start -D "$cluster/data" -w -t 120 -l "$cluster/server.log" \
        >/dev/null || { cat "$cluster/server.log"; exit 1; }
    umask 077
    # libpq matches a socket folder other than the default by its path, not by "localhost".
    printf '%s:5432:*:fleetor:%s\n' "$cluster" "$password" > "$state/pgpass"
    printf '%s\n' "$cluster" > "$state/socket"
    echo "PostgreSQL started in $cluster"
    ;;
restart)
    cluster=$(cat "$state/cluster")
    as_server "$bindir/pg_ctl" restart -D "$cluster/data" -m fast -w -t 120 \
        -l "$cluster/server.log" >/dev/null || { cat "$cluster/server.log"; exit 1; }
    ;;
down)
    cluster=$(cat "$state/cluster")
    as_server "$bindir/pg_ctl" stop -D "$cluster/data" -m fast -w -t 120 >/dev/null
    ;;
up)
    cluster=$(cat "$state/cluster")
    as_server "$bindir/pg_ctl" start -D "$cluster/data" -w -t 120 -l "$cluster/server.log" \
        >/dev/null || { cat "$cluster/server.log"; exit 1; }
    ;;
stop)
    stop_cluster
    ;;
*)
    echo "usage: $0 start|restart|down|up|stop STATE" >&2
    exit 2
    ;;
esac
