#!/bin/bash
# Recipe-page requests per second, p99 latency and peak memory of
# calvorna-serve under wrk on loopback, against nginx serving a static HTML
# file of the same size in the same run. Reports figures; asserts nothing.
# Usage: bench/web_bench.sh [BUILD-DIR] [SECONDS] [CONNECTIONS]
# Needs wrk and nginx (Debian packages of those names).
set -eu
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
connections=${3:-32}
threads=2
for tool in wrk nginx curl; do
  command -v "$tool" >/dev/null 2>&1 || { echo "web_bench: $tool is not installed"; exit 1; }
done
nginx_bin=$(command -v nginx)
work=$(mktemp -d)
serve_pid=""
nginx_pid=""
cleanup() {
  [ -n "$serve_pid" ] && kill "$serve_pid" 2>/dev/null
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The starter book as a hard-disk installation.
drive="$work/C"
mkdir -p "$drive/CALVORNA"
"$build/tools/mkdisk" --config "$drive/CALVORNA.CFG" --dir CALVORNA --drives CC >/dev/null
cp "$drive/CALVORNA.CFG" "$drive/CALVORNA/"
for f in "$build"/disk/*; do
  case $(basename "$f") in CVNLOG.ASC | CVNSETUP.EXE) continue ;; esac
  [ -f "$f" ] && cp "$f" "$drive/CALVORNA/"
done

(cd "$drive" && exec "$build/calvorna-serve" --listen 127.0.0.1:0 --drive "C=$drive" >"$work/serve.out" 2>/dev/null) &
serve_pid=$!
for _ in $(seq 100); do grep -q "^Serving" "$work/serve.out" 2>/dev/null && break; sleep 0.05; done
serve_url=$(sed -n 's/^Serving the book at //p' "$work/serve.out")
[ -n "$serve_url" ] || { echo "web_bench: calvorna-serve printed no address"; exit 1; }
page="${serve_url}recipe/12"
curl -s "$page" >"$work/recipe.html"
bytes=$(wc -c <"$work/recipe.html")

# nginx with the same page as a file, its own temporary paths, no log.
mkdir -p "$work/www" "$work/nginx"
cp "$work/recipe.html" "$work/www/recipe.html"
nginx_port=$((20000 + RANDOM % 20000))
cat >"$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
$( [ "$(id -u)" -eq 0 ] && echo "user root;" )
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  default_type text/html;
  server { listen 127.0.0.1:$nginx_port; root $work/www; }
}
CONF
"$nginx_bin" -c "$work/nginx/nginx.conf" -p "$work/nginx" &
nginx_pid=$!
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$nginx_port/recipe.html" >/dev/null && break; sleep 0.05; done

# wrk's summary: requests per second, and the 99th percentile in ms.
measure() {
  local out
  out=$(wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency "$1")
  local rps p99
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {v = $2; if (v ~ /us$/) {sub(/us/, "", v); v /= 1000} else if (v ~ /ms$/) {sub(/ms/, "", v)} else if (v ~ /s$/) {sub(/s/, "", v); v *= 1000}; print v}' <<<"$out")
  echo "$rps $p99"
}
read -r serve_rps serve_p99 < <(measure "$page")
read -r nginx_rps nginx_p99 < <(measure "http://127.0.0.1:$nginx_port/recipe.html")
serve_rss_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$serve_pid/status")

echo "page: /recipe/12, $bytes bytes; wrk $threads threads, $connections connections, ${seconds} s each, $(nproc) CPUs"
printf 'calvorna-serve: %10.0f requests/s  p99 %7.2f ms  peak RSS %.1f MB\n' "$serve_rps" "$serve_p99" "$(echo "$serve_rss_kb / 1024" | bc -l)"
printf 'nginx (static): %10.0f requests/s  p99 %7.2f ms\n' "$nginx_rps" "$nginx_p99"
printf 'ratio: %.2f of nginx rate (goal at least 0.5), p99 %.2f times nginx (goal at most 2), RSS goal under 20 MB\n' \
  "$(echo "$serve_rps / $nginx_rps" | bc -l)" "$(echo "$serve_p99 / $nginx_p99" | bc -l)"
