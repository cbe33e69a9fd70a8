#!/usr/bin/env bash
# The page hosted as the README says, by Debian's nginx and Apache on 127.0.0.1,
# each started here on a free port with a configuration of its own in a
# temporary folder (no system service, nothing changed in /etc):
#
#   nginx_test.sh SITE          SITE: build-web/site
#
# nginx with scripts/hosting/nginx-perceptron.conf, once without the brotli
# module and once with it and nginx-perceptron-brotli.conf; Apache with
# scripts/hosting/htaccess as the folder's .htaccess, and mod_deflate set to
# compress everything it may. curl checks what a browser gets: the
# precompressed body for its Accept-Encoding, byte for byte, with its type,
# Vary and Cache-Control; a 304 when it revalidates; /perceptron redirected
# to /perceptron/. Then Chromium loads the page from nginx.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
if [ $# -ne 1 ] || [ ! -f "$1/index.html" ]; then
  echo "usage: $0 SITE (a folder with index.html, as make web builds it)" >&2
  exit 2
fi
site=$(cd "$1" && pwd)

passed=0
failed=0
ok() {
  passed=$((passed + 1))
  echo "ok: $*"
}
fail() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}
check() { # check MESSAGE COMMAND...: ok when COMMAND succeeds
  local message=$1
  shift
  if "$@"; then ok "$message"; else fail "$message"; fi
}
finish() {
  echo "hosting: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

NGINX=/usr/sbin/nginx
APACHE=/usr/sbin/apache2
BROTLI_MODULE=/usr/lib/nginx/modules/ngx_http_brotli_static_module.so
APACHE_MODULES=/usr/lib/apache2/modules
for tool in "$NGINX" "$BROTLI_MODULE" "$APACHE" /usr/bin/curl; do
  if [ ! -e "$tool" ]; then
    fail "$tool is missing: scripts/install-deps.sh web installs it"
  fi
done
[ "$failed" -eq 0 ] || finish

tmp=$(mktemp -d /tmp/perceptron-hosting.XXXXXX)
servers=()
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  for pid in "${servers[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$tmp"
}
trap cleanup EXIT

# The servers' workers run as www-data: a copy of the site they can read, at
# the place the configurations name, with the files' times kept.
chmod 755 "$tmp"
www=$tmp/www
mkdir -p "$www/perceptron"
cp -p "$site"/index.html* "$site"/qtloader.js* "$site"/perceptron.js* "$site"/perceptron.wasm* "$www/perceptron/"
cp -p "$repo/scripts/hosting/htaccess" "$www/perceptron/.htaccess"
chmod -R a+rX "$www"
user=
[ "$(id -u)" -eq 0 ] && user="www-data"

free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits until something answers at URL, for 10 s at most.
wait_for() {
  for _ in $(seq 100); do
    curl -s -o /dev/null "$1" && return 0
    sleep 0.1
  done
  return 1
}

# get URL [HEADER...]: the answer's status in $status, its headers in
# $tmp/head, its body (not decoded) in $tmp/body.
get() {
  local url=$1
  shift
  local args=()
  for h in "$@"; do args+=(-H "$h"); done
  rm -f "$tmp/body"
  status=$(curl -sS -o "$tmp/body" -D "$tmp/head" -w '%{http_code}' "${args[@]}" "$url")
}
header() { # the first value of header $1 in the last answer
  sed -n "s/^$1: *//Ip" "$tmp/head" | tr -d '\r' | head -n 1
}

# What a browser gets from the server at BASE (http://127.0.0.1:PORT):
# check_server NAME BASE BROTLI (yes when .br copies are to be sent).
check_server() {
  local name=$1 base=$2 brotli=$3
  local page=$base/perceptron

  get "$page"
  check "$name: /perceptron is redirected to /perceptron/ ($status $(header Location))" \
    test "$status" = 301 -a "$(header Location | sed 's|^http://[^/]*||')" = /perceptron/
  get "$page/" "Accept-Encoding: gzip"
  check "$name: /perceptron/ is the page, index.html.gz ($status $(header Content-Type), $(header Content-Encoding))" \
    test "$status" = 200 -a "$(header Content-Encoding)" = gzip
  check "$name:   byte for byte" cmp -s "$tmp/body" "$www/perceptron/index.html.gz"

  local file type accept coding suffix
  local -A etags=()
  for file in perceptron.wasm perceptron.js qtloader.js; do
    case $file in
      *.wasm) type=application/wasm ;;
      *.js) type="text/javascript; charset=utf-8" ;;
    esac
    for accept in "" "gzip, deflate" "gzip, deflate, br"; do
      coding=
      suffix=
      case $accept in
        *br*) if [ "$brotli" = yes ]; then coding=br; else coding=gzip; fi ;;
        *gzip*) coding=gzip ;;
      esac
      case $coding in
        br) suffix=.br ;;
        gzip) suffix=.gz ;;
      esac
      get "$page/$file" ${accept:+"Accept-Encoding: $accept"}
      check "$name: $file for Accept-Encoding '$accept' is $file$suffix ($status, ${coding:-no} encoding: $(header Content-Encoding))" \
        test "$status" = 200 -a "$(header Content-Encoding)" = "$coding"
      # The body as sent: a second compression by the server would differ.
      check "$name:   byte for byte" cmp -s "$tmp/body" "$www/perceptron/$file$suffix"
      check "$name:   as $type: $(header Content-Type)" test "$(header Content-Type | tr '[:upper:]' '[:lower:]' | sed 's/; */; /')" = "$type"
      check "$name:   with Vary: Accept-Encoding ($(header Vary))" grep -qi '^Vary:.*Accept-Encoding' "$tmp/head"
      # Debian's Apache calls .br Breton unless told otherwise.
      check "$name:   in no language ($(header Content-Language))" test -z "$(header Content-Language)"
      check "$name:   to be revalidated: Cache-Control $(header Cache-Control)" test "$(header Cache-Control)" = no-cache
      etags[${coding:-identity}]=$(header ETag)
      local modified
      modified=$(header Last-Modified)
      if [ "$file" = perceptron.wasm ]; then
        # The browser asks again with what it has: nothing comes back but a 304.
        get "$page/$file" ${accept:+"Accept-Encoding: $accept"} "If-None-Match: $(header ETag)"
        check "$name:   its ETag again gets 304 ($status)" test "$status" = 304 -a ! -s "$tmp/body"
        get "$page/$file" ${accept:+"Accept-Encoding: $accept"} "If-Modified-Since: $modified"
        check "$name:   its Last-Modified again gets 304 ($status)" test "$status" = 304 -a ! -s "$tmp/body"
      fi
    done
    check "$name: $file has an ETag of its own for each encoding (${etags[*]})" \
      test "$(printf '%s\n' "${etags[@]}" | grep -c .)" = "${#etags[@]}" -a "$(printf '%s\n' "${etags[@]}" | sort -u | wc -l)" = "${#etags[@]}"
    if [ "$brotli" = yes ]; then
      # A browser that held the gzip body and now accepts brotli gets the brotli one.
      get "$page/$file" "Accept-Encoding: gzip, deflate, br" "If-None-Match: ${etags[gzip]}"
      check "$name:   the gzip body's ETag does not validate the brotli body ($status)" test "$status" = 200
    fi
    etags=()
  done
  get "$page/.htaccess"
  check "$name: the folder's .htaccess is not sent ($status)" test "$status" = 403 -o "$status" = 404
}

# ---- nginx, without and with the brotli module ------------------------------
start_nginx() { # start_nginx NAME BROTLI: the server's address in $base
  local name=$1 brotli=$2 port
  local prefix=$tmp/$name
  port=$(free_port)
  mkdir -p "$prefix/snippets" "$prefix/temp"
  sed "s|/var/www/perceptron/|$www/perceptron/|" "$repo/scripts/hosting/nginx-perceptron.conf" \
    >"$prefix/snippets/nginx-perceptron.conf"
  local load=
  if [ "$brotli" = yes ]; then
    cp "$repo/scripts/hosting/nginx-perceptron-brotli.conf" "$prefix/snippets/"
    load="load_module $BROTLI_MODULE;"
  fi
  # The http block as Debian's nginx.conf has it, with gzip on for every type
  # the files have: gzip_static's copies must not be compressed a second time.
  cat >"$prefix/nginx.conf" <<EOF
$load
${user:+user $user;}
worker_processes 1;
pid $prefix/nginx.pid;
error_log $prefix/error.log;
events { worker_connections 64; }
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path $prefix/temp/body;
    proxy_temp_path $prefix/temp/proxy;
    fastcgi_temp_path $prefix/temp/fastcgi;
    uwsgi_temp_path $prefix/temp/uwsgi;
    scgi_temp_path $prefix/temp/scgi;
    gzip on;
    gzip_types text/javascript application/javascript application/wasm;
    server {
        listen 127.0.0.1:$port;
        server_name localhost;
        root $www;
        include snippets/nginx-perceptron.conf;
    }
}
EOF
  base=http://127.0.0.1:$port
  if ! "$NGINX" -q -e "$prefix/error.log" -p "$prefix" -c "$prefix/nginx.conf" -t; then
    fail "$name: nginx accepts the configuration"
    cat "$prefix/error.log"
    return 1
  fi
  "$NGINX" -e "$prefix/error.log" -p "$prefix" -c "$prefix/nginx.conf" -g "daemon off;" &
  servers+=($!)
  if wait_for "$base/"; then
    ok "$name: nginx serves at $base"
  else
    fail "$name: nginx serves at $base"
    cat "$prefix/error.log"
    return 1
  fi
}

start_nginx nginx no && check_server nginx "$base" no
nginx_base=
start_nginx nginx-brotli yes && check_server nginx-brotli "$base" yes && nginx_base=$base

# ---- Apache with the folder's .htaccess --------------------------------------
start_apache() { # the server's address in $base
  local prefix=$tmp/apache port
  port=$(free_port)
  mkdir -p "$prefix/run" "$prefix/root"
  local module
  {
    for module in mpm_event authz_core mime dir alias rewrite headers env filter deflate brotli; do
      echo "LoadModule ${module}_module $APACHE_MODULES/mod_$module.so"
    done
    cat <<EOF
ServerRoot $prefix
ServerName 127.0.0.1
Listen 127.0.0.1:$port
PidFile $prefix/apache.pid
DefaultRuntimeDir $prefix/run
ErrorLog $prefix/error.log
${user:+User $user}
${user:+Group $user}
TypesConfig /etc/mime.types
# What Debian's mime.conf says of .gz and .br, and on-the-fly compression of
# the page's types: the precompressed copies must not get a second one.
AddType application/x-gzip .gz .tgz
AddLanguage br .br
AddOutputFilterByType DEFLATE text/html text/javascript application/wasm
AddOutputFilterByType BROTLI_COMPRESS text/html text/javascript application/wasm
# The folder through an Alias, as a user's ~/public_html is too: outside the
# DocumentRoot, where rewritten paths are the hardest to get right.
DocumentRoot $prefix/root
Alias /perceptron $www/perceptron
<Directory />
    AllowOverride None
    Require all denied
</Directory>
<Directory $www>
    AllowOverride FileInfo
    Require all granted
</Directory>
<Files ".ht*">
    Require all denied
</Files>
EOF
  } >"$prefix/apache2.conf"
  base=http://127.0.0.1:$port
  if ! "$APACHE" -f "$prefix/apache2.conf" -t 2>"$prefix/check.log"; then
    fail "apache: Apache accepts the configuration"
    cat "$prefix/check.log"
    return 1
  fi
  "$APACHE" -f "$prefix/apache2.conf" -DFOREGROUND &
  servers+=($!)
  if wait_for "$base/"; then
    ok "apache: Apache serves at $base"
  else
    fail "apache: Apache serves at $base"
    cat "$prefix/error.log"
    return 1
  fi
}

start_apache && check_server apache "$base" yes

# ---- The page in a browser, from nginx ----------------------------------------
# web_test.py's --url mode opens a page that another server serves, and
# --start-only checks only that the program starts in it (its window drawn, no
# error in the console). That interface comes with web_test.py's rewrite: a
# web_test.py without it takes "--url" for a site folder and fails here.
if [ -n "$nginx_base" ]; then
  if /usr/bin/python3 "$here/web_test.py" --url "$nginx_base/perceptron/" --browser chromium --start-only; then
    ok "the page starts in Chromium from nginx"
  else
    fail "the page starts in Chromium from nginx"
  fi
else
  fail "the page starts in Chromium from nginx: no nginx to serve it"
fi
finish
