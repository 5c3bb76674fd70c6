# A throwaway PostgreSQL server for the extension's tests and benchmark: a cluster that initdb makes in
# a new folder under /tmp, listening on a Unix socket in that folder only. The server refuses to run as
# root, so under root it runs as the user `postgres` that Debian's package creates. pgcrypto's DES
# comes from OpenSSL 3's legacy provider, which the server gets through an OpenSSL configuration of
# its own. Source this file, then:
#
#   scratch_server_start [NAME=VALUE...]   starts the server with those settings, and exports PGHOST,
#                                          PGPORT, PGUSER and PGDATABASE for the clients
#   scratch_server_stop                    stops it and removes its folder; safe to call from a trap,
#                                          twice, or when the start failed half-way
#
# PG_CONFIG names the server's pg_config (Debian's PostgreSQL 15 unless set).
PG_CONFIG=${PG_CONFIG:-/usr/lib/postgresql/15/bin/pg_config}
SCRATCH_SERVER_DIR=

# Runs a server program as the server's user, from /, since that user may not enter the current folder.
scratch_server_as_owner() {
  if [ "$(id -u)" = 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}

scratch_server_start() {
  local bindir owner setting options=()
  bindir=$("$PG_CONFIG" --bindir)
  owner=$(id -un)
  if [ "$(id -u)" = 0 ]; then
    owner=postgres
    id -u postgres >/dev/null 2>&1 || { echo "scratch-server: no user postgres to run the server" >&2; return 1; }
  fi
  # Under /tmp rather than TMPDIR, which may be a folder that the server's user cannot enter.
  SCRATCH_SERVER_DIR=$(mktemp -d /tmp/vantrel-pg.XXXXXX)
  chmod 0755 "$SCRATCH_SERVER_DIR"
  cat >"$SCRATCH_SERVER_DIR/openssl.cnf" <<'EOF'
openssl_conf = openssl_init
[openssl_init]
providers = provider_sect
[provider_sect]
default = default_sect
legacy = legacy_sect
[default_sect]
activate = 1
[legacy_sect]
activate = 1
EOF
  mkdir "$SCRATCH_SERVER_DIR/data"
  chown "$owner" "$SCRATCH_SERVER_DIR" "$SCRATCH_SERVER_DIR/data"
  scratch_server_as_owner "$bindir/initdb" -D "$SCRATCH_SERVER_DIR/data" -A trust -E UTF8 --no-locale \
    >"$SCRATCH_SERVER_DIR/initdb.log" 2>&1 ||
    { cat "$SCRATCH_SERVER_DIR/initdb.log" >&2; echo "scratch-server: initdb failed" >&2; return 1; }
  for setting in "listen_addresses=" "unix_socket_directories=$SCRATCH_SERVER_DIR" "$@"; do
    options+=(-c "$setting")
  done
  # pg_ctl hands its -o string to a shell: each setting is quoted for it.
  if ! scratch_server_as_owner env OPENSSL_CONF="$SCRATCH_SERVER_DIR/openssl.cnf" \
      "$bindir/pg_ctl" -D "$SCRATCH_SERVER_DIR/data" -l "$SCRATCH_SERVER_DIR/server.log" -w -t 60 \
      -o "$(printf '%q ' "${options[@]}")" start >/dev/null; then
    cat "$SCRATCH_SERVER_DIR/server.log" >&2
    echo "scratch-server: the server did not start" >&2
    return 1
  fi
  export PGHOST=$SCRATCH_SERVER_DIR PGPORT=5432 PGUSER=$owner PGDATABASE=postgres
}

scratch_server_stop() {
  [ -n "$SCRATCH_SERVER_DIR" ] || return 0
  local bindir
  bindir=$("$PG_CONFIG" --bindir)
  if [ -f "$SCRATCH_SERVER_DIR/data/postmaster.pid" ]; then
    scratch_server_as_owner "$bindir/pg_ctl" -D "$SCRATCH_SERVER_DIR/data" -m fast -w stop >/dev/null 2>&1 ||
      scratch_server_as_owner "$bindir/pg_ctl" -D "$SCRATCH_SERVER_DIR/data" -m immediate -w stop >/dev/null 2>&1 ||
      true
  fi
  rm -rf "$SCRATCH_SERVER_DIR"
  SCRATCH_SERVER_DIR=
}
