# Sourced by run.sh and test.sh. Qt keeps its runtime files in a private
# folder (XDG_RUNTIME_DIR, mode 0700) that a desktop login provides; a root
# shell, an ssh session or a container often has none. Then this run gets a
# folder of its own, removed when the run ends.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/odyx-runtime.XXXXXX")
  chmod 0700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  trap 'rm -rf -- "$XDG_RUNTIME_DIR"' EXIT
fi
