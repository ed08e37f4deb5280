#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the server tests, kept entirely in one folder and
# reachable only through a Unix socket inside it.
#   bash scripts/test-server.sh start FOLDER   creates the cluster in FOLDER and starts it
#   bash scripts/test-server.sh stop FOLDER    stops it (the folder stays for the caller)
# PostgreSQL refuses to run as root, so as root the cluster belongs to the "postgres"
# user. FOLDER/control start|stop lets tests stop and restart the server. The superuser
# "postgres" may connect without a password; other roles need theirs.
# A second cluster in FOLDER/tcp also listens on 127.0.0.1, on a free port written to
# FOLDER/tcp/port, for the tests of encrypted connections: it starts without TLS, which
# their own server-setup turns on. FOLDER/tcp/control start|stop for it.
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

# Creates a cluster in $1 with its socket in $1/socket; $2 is what it listens on besides.
make_cluster() {
    local dir=$1 listen=$2
    as_owner "$bindir/initdb" -D "$dir/data" -U postgres -E UTF8 --locale=C.UTF-8 \
        --auth-local=trust --no-sync >"$dir/initdb.log" 2>&1
    as_owner mkdir -p "$dir/socket"
    printf 'local all postgres trust\nlocal all all scram-sha-256\nhost all all 127.0.0.1/32 scram-sha-256\n' |
        as_owner tee "$dir/data/pg_hba.conf" >/dev/null
    cat >"$dir/control" <<CONTROL
#!/usr/bin/env bash
# Stops or starts the test cluster in $dir.
set -euo pipefail
run() { if [ "\$(id -u)" = 0 ]; then runuser -u postgres -- "\$@"; else "\$@"; fi; }
case "\${1:-}" in
stop) run "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null ;;
start) run "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \\
        -o "-k $dir/socket $listen -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \\
        start >/dev/null ;;
*) echo "usage: \$0 start|stop" >&2; exit 2 ;;
esac
CONTROL
    chmod 755 "$dir/control"
    as_owner touch "$dir/server.log"
}

# A port nothing on this machine listens on yet.
free_port() {
    local port
    for port in $(shuf -i 20000-60000 -n 100); do
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

case "$command" in
start)
    mkdir -p "$folder"
    folder=$(cd "$folder" && pwd)
    if [ "$(id -u)" = 0 ]; then
        chown postgres: "$folder"
    fi
    make_cluster "$folder" "-c listen_addresses="
    "$folder/control" start
    as_owner mkdir -p "$folder/tcp"
    for attempt in 1 2 3 4 5; do
        port=$(free_port)
        as_owner rm -rf "$folder/tcp/data" "$folder/tcp/socket"
        make_cluster "$folder/tcp" "-c listen_addresses=127.0.0.1 -p $port"
        if "$folder/tcp/control" start 2>/dev/null; then
            echo "$port" | as_owner tee "$folder/tcp/port" >/dev/null
            break
        fi
        if [ "$attempt" = 5 ]; then
            echo "could not start the TCP test cluster (see $folder/tcp/server.log)" >&2
            exit 1
        fi
    done
    ;;
stop)
    for dir in "$folder/tcp" "$folder"; do
        if [ -f "$dir/data/postmaster.pid" ]; then
            "$dir/control" stop
        fi
    done
    ;;
*)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
