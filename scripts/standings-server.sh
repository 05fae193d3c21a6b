#!/usr/bin/env bash
# A PostgreSQL server for a team's standings store, in a folder of your
# choice, from Debian's postgresql package (15). Prints the --store URL.
#
#   scripts/standings-server.sh start FOLDER [--tcp PORT]
#   strcomp-bench --store "$(scripts/standings-server.sh url FOLDER)" --import results/
#   scripts/standings-server.sh stop FOLDER
#
# start makes the cluster on first use (initdb: a database "standings" and
# a user "strcomp_bench" that owns it, no superuser), then starts the
# server. Without --tcp it listens only on a Unix socket in FOLDER/socket
# (a folder only the server's user may enter; connections there are
# trusted). With --tcp PORT it listens on 127.0.0.1:PORT too, with a
# password (FOLDER/password, mode 600; the URL carries it).
#
# The server never runs as root (initdb refuses to): run as root, the
# script hands FOLDER to an unprivileged user ($STANDINGS_SERVER_USER,
# default nobody) and runs the server as that user. start waits at most
# 30 seconds for the server and fails with its log when it does not come up.
set -euo pipefail

die() { echo "standings-server: $*" >&2; exit 1; }

usage() {
  echo "usage: $0 start FOLDER [--tcp PORT] | stop FOLDER | url FOLDER | status FOLDER" >&2
  exit 2
}

[ $# -ge 2 ] || usage
command=$1
folder=$2
shift 2
tcp_port=""
while [ $# -gt 0 ]; do
  case $1 in
    --tcp) [ $# -ge 2 ] || usage; tcp_port=$2; shift 2 ;;
    *) usage ;;
  esac
done
if [ -n "$tcp_port" ] && ! [[ $tcp_port =~ ^[0-9]+$ && $tcp_port -ge 1024 && $tcp_port -le 65535 ]]; then
  die "--tcp needs a port from 1024 to 65535, not \"$tcp_port\""
fi

bindir=""
for candidate in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
  if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then bindir=$candidate; break; fi
done
[ -n "$bindir" ] || die "no PostgreSQL server programs found; install Debian's postgresql package (scripts/setup.sh)"

mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
data="$folder/data"
socket="$folder/socket"
log="$folder/server.log"
# The port names the socket file; a private folder needs no other port.
port=${tcp_port:-5432}
[ -f "$folder/port" ] && [ -z "$tcp_port" ] && port=$(cat "$folder/port")

server_user=""
if [ "$(id -u)" -eq 0 ]; then
  server_user=${STANDINGS_SERVER_USER:-nobody}
  id "$server_user" >/dev/null 2>&1 || die "the user \"$server_user\" to run the server as does not exist"
fi
as_server() {
  if [ -n "$server_user" ]; then runuser -u "$server_user" -- "$@"; else "$@"; fi
}

# A URL query value: everything but unreserved characters percent-encoded.
encode() {
  local text=$1 out="" c i
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case $c in [A-Za-z0-9._~/-]) out+=$c ;; *) out+=$(printf '%%%02X' "'$c") ;; esac
  done
  printf '%s' "$out"
}

print_url() {
  if [ -f "$folder/password" ]; then
    echo "postgresql://strcomp_bench:$(cat "$folder/password")@127.0.0.1:$port/standings"
  else
    echo "postgresql:///standings?host=$(encode "$socket")&port=$port&user=strcomp_bench"
  fi
}

case $command in
  start)
    if [ ! -f "$data/PG_VERSION" ]; then
      umask 077
      mkdir -p "$socket"
      echo "$port" > "$folder/port"
      if [ -n "$tcp_port" ]; then head -c 18 /dev/urandom | base64 | tr '+/' 'xy' > "$folder/password"; fi
      if [ -n "$server_user" ]; then
        chown -R "$server_user" "$folder"
        as_server test -w "$folder" ||
          die "the user \"$server_user\" cannot reach \"$folder\": its parent folders must let it pass (chmod o+x)"
      fi
      as_server "$bindir/initdb" -D "$data" -U postgres -A trust -E SQL_ASCII --locale=C >"$folder/initdb.log" 2>&1 ||
        die "initdb failed: $(tail -n 5 "$folder/initdb.log")"
      {
        echo "unix_socket_directories = '$socket'"
        echo "unix_socket_permissions = 0770"
        echo "port = $port"
        echo "shared_buffers = 256MB"
        if [ -n "$tcp_port" ]; then echo "listen_addresses = '127.0.0.1'"; else echo "listen_addresses = ''"; fi
      } | as_server tee -a "$data/postgresql.conf" >/dev/null
      # Trusted on the private socket only; over TCP a password.
      printf 'local all all trust\nhost all all 127.0.0.1/32 scram-sha-256\n' | as_server tee "$data/pg_hba.conf" >/dev/null
      fresh=1
    else
      fresh=0
    fi
    if ! as_server "$bindir/pg_ctl" -D "$data" -l "$log" -w -t 30 start >/dev/null 2>&1; then
      die "the server did not start: $(tail -n 5 "$log" 2>/dev/null)"
    fi
    if [ "$fresh" -eq 1 ]; then
      psql=("$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$socket" -p "$port" -U postgres -d postgres)
      password=""
      [ -f "$folder/password" ] && password=$(cat "$folder/password")
      "${psql[@]}" -c "CREATE ROLE strcomp_bench LOGIN PASSWORD '${password:-unused}'" \
        -c "CREATE DATABASE standings OWNER strcomp_bench" >/dev/null ||
        die "cannot make the database (see $log)"
      [ -n "$password" ] || "${psql[@]}" -c "ALTER ROLE strcomp_bench PASSWORD NULL" >/dev/null
    fi
    print_url
    ;;
  stop)
    [ -f "$data/PG_VERSION" ] || die "no server in \"$folder\""
    as_server "$bindir/pg_ctl" -D "$data" -m fast -w -t 30 stop >/dev/null
    ;;
  status)
    as_server "$bindir/pg_ctl" -D "$data" status
    ;;
  url)
    [ -f "$data/PG_VERSION" ] || die "no server in \"$folder\""
    print_url
    ;;
  *) usage ;;
esac
