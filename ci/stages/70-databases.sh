#!/usr/bin/env bash
# The database extensions inside the real databases, as Debian 12 packages them. SQLite: the module
# vantrel_sqlite of the Release build of 10-linux.sh, through the sqlite3 shell and Python's sqlite3
# module (ctest label sqlite). PostgreSQL 15: the extension vantrel_codec built with PGXS against that
# build's library, installed into the server's folders with `make install`, and its pg_regress suite
# (`make installcheck`) against a throwaway server that this stage starts and stops, however it ends.
set -euo pipefail
cd "$(dirname "$0")/../.."
source ci/stages/lib/linux-build.sh

linux_build VantrelCodec vantrel_sqlite
ctest --test-dir "$LINUX_BUILD" --output-on-failure -L sqlite

export PG_CONFIG=/usr/lib/postgresql/15/bin/pg_config
pg_build=build-ci/postgresql
mkdir -p "$pg_build"
# Out of the tree, so that the checkout stays clean; COPT adds -Werror to PostgreSQL's own warning flags.
pg_make() {
  make -s -C "$pg_build" -f "$PWD/bindings/postgresql/Makefile" PG_CONFIG="$PG_CONFIG" \
       VANTREL_LIBDIR="$PWD/$LINUX_BUILD/lib" "$@"
}
pg_make COPT=-Werror
pg_make install >/dev/null

source bindings/postgresql/scratch-server.sh
trap scratch_server_stop EXIT
trap 'exit 1' INT TERM HUP
scratch_server_start
if ! pg_make installcheck; then
  cat "$pg_build/regression.diffs" >&2 || true
  exit 1
fi
