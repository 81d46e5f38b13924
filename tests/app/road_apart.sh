#!/usr/bin/env bash
# The road played by the program against servers started apart from it, pointed at them by
# the program's documented options alone: the application package's documents stay as they
# were built. With a delay, the game server holds its answers that many seconds and sends them
# in bursts, as a lagging server does, and the road must still end as scripted.
#   road_apart.sh <gameclient> <game_peers> <built packages> <scenario> [delay seconds]
set -euo pipefail
gameclient="$1" peers="$2" packages="$3" scenario="$4" delay="${5:-0}"
work="$(mktemp -d)"
peer=""
trap 'if [ -n "$peer" ]; then kill "$peer" 2>/dev/null || true; wait "$peer" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
mkdir -p "$work/app"
cp -r "$packages" "$work/app/Android"
rm -f "$work/app/Android/.built"

"$peers" --publish "$work/app/Android" --scenario "$scenario" --delay "$delay" --seconds 400 \
  >"$work/peers.out" 2>"$work/peers.err" &
peer=$!
for _ in $(seq 200); do
  grep -q '^ready' "$work/peers.out" 2>/dev/null && break
  sleep 0.05
done
grep -q '^ready' "$work/peers.out" || { echo "the servers did not start"; cat "$work/peers.err"; exit 1; }
value() { sed -n "s/^$1 //p" "$work/peers.out"; }

(umask 077 && printf 'apart-Password-2\n' >"$work/password")
limit=$((60 + 8 * ${delay%.*}))
status=0
"$gameclient" --data "$work/data" --app "$work/app" --road --account apart-player \
  --password-file "$work/password" --fps 60 --fixed-step 0.0166667 --seed 41 \
  --time-limit "$limit" --ca "$(value ca)" --server-list "$(value server-list)" \
  --login-service "$(value login-service)" --platform channel=9133 \
  >"$work/road.out" 2>"$work/road.err" || status=$?
cat "$work/road.out"
if [ "$status" != 0 ]; then
  echo "the road stopped with exit $status"
  tail -n 40 "$work/road.err"
  exit 1
fi
grep -q '^road: the fight ended as scripted; shutting down$' "$work/road.out" ||
  { echo "the road did not end as scripted"; exit 1; }
# The documents of the application package are the ones built.
for doc in sdkConfig.json sdk_channel.json; do
  cmp -s "$packages/$doc" "$work/app/Android/$doc" || { echo "$doc was changed"; exit 1; }
done
# The sample's note of the connection came after the login's answer, with the account typed.
kill -TERM "$peer"
wait "$peer" || true
peer=""
ids="$(sed -n 's/^from the client://p' "$work/peers.out")"
case " $ids " in
  *" 101 "*" 1001 "*) ;;
  *) echo "the client's messages were:$ids"; exit 1 ;;
esac
echo "the road ended as scripted against the servers started apart"
