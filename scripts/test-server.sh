#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the server tests, kept entirely in one folder and
# reachable only through a Unix socket inside it.
#   bash scripts/test-server.sh start FOLDER   creates the cluster in FOLDER and starts it
#   bash scripts/test-server.sh stop FOLDER    stops it (the folder stays for the caller)
# PostgreSQL refuses to run as root, so as root the cluster belongs to the "postgres"
# user. FOLDER/control start|stop lets tests stop and restart the server. The superuser
# "postgres" may connect without a password; other roles need theirs.
set -euo pipefail
command=${1:-}
folder=${2:-}
if [ -z "$command" ] || [ -z "$folder" ]; then
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
fi
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ]; then
    echo "PostgreSQL is not installed (Debian package postgresql)" >&2
    exit 1
fi

as_owner() {
    if [ "$(id -u)" = 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

case "$command" in
start)
    mkdir -p "$folder"
    folder=$(cd "$folder" && pwd)
    if [ "$(id -u)" = 0 ]; then
        chown postgres: "$folder"
    fi
    as_owner "$bindir/initdb" -D "$folder/data" -U postgres -E UTF8 --locale=C.UTF-8 \
        --auth-local=trust --no-sync >"$folder/initdb.log" 2>&1
    as_owner mkdir -p "$folder/socket"
    printf 'local all postgres trust\nlocal all all scram-sha-256\n' | as_owner tee "$folder/data/pg_hba.conf" >/dev/null
    cat >"$folder/control" <<CONTROL
#!/usr/bin/env bash
# Stops or starts the test cluster in $folder.
set -euo pipefail
run() { if [ "\$(id -u)" = 0 ]; then runuser -u postgres -- "\$@"; else "\$@"; fi; }
case "\${1:-}" in
stop) run "$bindir/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null ;;
start) run "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \\
        -o "-k $folder/socket -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \\
        start >/dev/null ;;
*) echo "usage: \$0 start|stop" >&2; exit 2 ;;
esac
CONTROL
    chmod 755 "$folder/control"
    as_owner touch "$folder/server.log"
    "$folder/control" start
    ;;
stop)
    if [ -f "$folder/data/postmaster.pid" ]; then
        "$folder/control" stop
    fi
    ;;
*)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
