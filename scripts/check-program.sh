#!/usr/bin/env bash
# Starts the program with the given command (e.g. build/Kolvanti/Kolvanti or
# ./run.sh), waits until its main window answers on the close-request socket
# (the window exists and the event loop runs), asks it for its title, asks it
# to close and checks that it ends with 0. Fresh settings and a private
# runtime folder; offscreen unless QT_QPA_PLATFORM names another platform.
#
#   scripts/check-program.sh COMMAND [ARGS...]
#
# KV_CHECK_WAIT: seconds to wait for the main window (default 120; a command
# that builds first needs more).
set -euo pipefail
[ "$#" -ge 1 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
wait_s=${KV_CHECK_WAIT:-120}

work=$(mktemp -d)
mkdir -m 700 "$work/runtime" "$work/settings"
export XDG_RUNTIME_DIR="$work/runtime" KOLVANTI_SETTINGS_DIR="$work/settings"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

start=$(date +%s)
"$@" &
pid=$!
finish() {
  kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# The main window listens on $XDG_RUNTIME_DIR/kolvanti-close/<pid>-<id>:
# "TITLE" is answered with the window title, "CLOSE" with DONE once closed.
if ! title=$(perl -MIO::Socket::UNIX -e '
  my ($folder, $pid, $deadline) = ($ARGV[0], $ARGV[1], time + $ARGV[2]);
  $| = 1;
  while (time < $deadline) {
    exit 3 unless kill 0, $pid;
    for my $path (glob("$folder/*")) {
      my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Peer => $path) or next;
      print $s "TITLE\n";
      my $title = <$s>;
      next unless defined $title;
      chomp $title;
      print "$title\n";
      exit 0;
    }
    select(undef, undef, undef, 0.2);
  }
  exit 4;' "$XDG_RUNTIME_DIR/kolvanti-close" "$pid" "$wait_s"); then
  echo "check-program: no main window within ${wait_s}s (or the program ended)" >&2
  exit 1
fi
echo "check-program: main window \"$title\" after $(( $(date +%s) - start ))s"
[ -n "$title" ] || { echo "check-program: the main window has no title" >&2; exit 1; }

answer=$(perl -MIO::Socket::UNIX -e '
  for my $path (glob("$ARGV[0]/*")) {
    my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Peer => $path) or next;
    print $s "CLOSE\n";
    my $a = <$s>;
    if (defined $a) { chomp $a; print $a; exit 0; }
  }
  exit 1;' "$XDG_RUNTIME_DIR/kolvanti-close") || true
[ "$answer" = "DONE" ] || { echo "check-program: close request answered \"$answer\"" >&2; exit 1; }

rc=0
timeout 60 tail --pid="$pid" -f /dev/null || { echo "check-program: the program did not end after closing" >&2; exit 1; }
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || { echo "check-program: the program ended with $rc" >&2; exit 1; }
echo "check-program: closed on request, exit code 0"
