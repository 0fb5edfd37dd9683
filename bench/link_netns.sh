#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The station link's round trip between two network namespaces joined by a
# veth pair with `tc netem` delay on both sides, against a plain TCP
# socket's over the same pair (bench_link --serve / --ping). Needs root and
# iproute2; makes its namespaces and addresses (10.250.0.1 and .2) and
# removes them when it ends.
#
#   bench/link_netns.sh BUILD_DIR [DELAY_MS] [ROUNDS]
set -euo pipefail
build=${1:?usage: bench/link_netns.sh BUILD_DIR [DELAY_MS] [ROUNDS]}
delay=${2:-5}
rounds=${3:-300}
bench=$build/bench/bench_link
[ -x "$bench" ] || { echo "link_netns.sh: $bench not built" >&2; exit 1; }
a=esp-link-a-$$ b=esp-link-b-$$
cleanup() {
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  ip netns del "$a" 2>/dev/null || true
  ip netns del "$b" 2>/dev/null || true
}
trap cleanup EXIT
ip netns add "$a"
ip netns add "$b"
ip link add "va$$" netns "$a" type veth peer name "vb$$" netns "$b"
ip -n "$a" addr add 10.250.0.1/24 dev "va$$"
ip -n "$b" addr add 10.250.0.2/24 dev "vb$$"
for ns in "$a:va$$" "$b:vb$$"; do
  ip -n "${ns%%:*}" link set lo up
  ip -n "${ns%%:*}" link set "${ns#*:}" up
  # Half the delay each way: DELAY_MS is the round trip's added time.
  if [ "$delay" != 0 ] && ! tc -n "${ns%%:*}" qdisc add dev "${ns#*:}" root netem \
      delay "$(awk "BEGIN{print $delay/2}")ms" 2>/dev/null; then
    echo "link_netns.sh: this kernel has no netem (sch_netem); measuring without the delay" >&2
    delay=0
  fi
done
ip netns exec "$a" env QT_QPA_PLATFORM=offscreen "$bench" --serve 10.250.0.1 5100 &
server=$!
sleep 1
echo "two network namespaces over veth, netem delay ${delay} ms a round trip"
ip netns exec "$b" env QT_QPA_PLATFORM=offscreen "$bench" --ping 10.250.0.1 5100 "$rounds"
