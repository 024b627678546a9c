#!/usr/bin/env bash
# Installs the Debian packages of tools/deps.list that are missing, for the
# groups asked for (default: build and test).
# Usage: tools/deps.sh [--yes] [--check] [GROUP...]   GROUP: build test package fuzz, or all
#   --yes    install without asking
#   --check  only say what is missing (exit 1 when something is)
# From a terminal it says what it will install and asks first; under CI
# (CI=true) or without a terminal on standard input it does not ask. It runs
# apt-get update, then apt-get install, through sudo when not run as root.
# With CVN_SKIP_DEPS=1 it only says what is missing and installs nothing
# (for machines whose packages come from elsewhere).
set -euo pipefail

list=$(dirname "$0")/deps.list
yes=0 check=0 groups=()
for arg in "$@"; do
  case $arg in
    --yes | -y) yes=1 ;;
    --check) check=1 ;;
    -h | --help) sed -n '2,11s/^# \{0,1\}//p' "$0"; exit 0 ;;
    -*) echo "deps.sh: unknown option $arg" >&2; exit 2 ;;
    *) groups+=("$arg") ;;
  esac
done
[ ${#groups[@]} -gt 0 ] || groups=(build test)
known=$(awk '!/^#/ && NF {print $1}' "$list" | sort -u)
for g in "${groups[@]}"; do
  [ "$g" = all ] || grep -qxF -- "$g" <<<"$known" || { echo "deps.sh: unknown group $g (known: all" $known")" >&2; exit 2; }
done

wanted() {  # GROUP: whether it was asked for
  local g
  for g in "${groups[@]}"; do [ "$g" = all ] || [ "$g" = "$1" ] && return 0; done
  return 1
}

present() {  # PACKAGE [CHECK]
  case ${2:-} in
    cmd:*) command -v "${2#cmd:}" >/dev/null 2>&1 ;;
    file:*) compgen -G "${2#file:}" >/dev/null ;;
    "") [ "$(dpkg-query -W -f '${db:Status-Status}' "$1" 2>/dev/null)" = installed ] ;;
    *) echo "deps.sh: $list: unknown check $2 for $1" >&2; exit 2 ;;
  esac
}

missing() {  # sets need: the packages of the groups asked for that are not there
  need=()
  local group package how rest
  while read -r group package how rest; do
    case $group in '' | '#'*) continue ;; esac
    wanted "$group" || continue
    present "$package" "${how:-}" && continue
    case " ${need[*]-} " in *" $package "*) ;; *) need+=("$package") ;; esac
  done <"$list"
}

missing

[ ${#need[@]} -gt 0 ] || exit 0
echo "deps.sh: missing for ${groups[*]}: ${need[*]}"
[ "$check" = 0 ] || exit 1
if [ "${CVN_SKIP_DEPS:-}" = 1 ]; then
  echo "deps.sh: CVN_SKIP_DEPS=1: not installing them"
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "deps.sh: not root and no sudo; as root run: apt-get update && apt-get install ${need[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

interactive=0
[ -t 0 ] && [ "${CI:-}" != true ] && interactive=1
if [ "$interactive" = 1 ] && [ "$yes" = 0 ]; then
  printf 'deps.sh: install them with %sapt-get? [Y/n] ' "${as_root[*]:+sudo }"
  read -r answer || answer=n
  case $answer in
    '' | [Yy]*) ;;
    *) echo "deps.sh: nothing installed" >&2; exit 1 ;;
  esac
fi

apt=(apt-get -o DPkg::Lock::Timeout=300)
install=(install -y --no-install-recommends)
env=()
if [ "$interactive" = 0 ]; then
  env=(env DEBIAN_FRONTEND=noninteractive)
  apt+=(-q)
fi
"${as_root[@]}" "${env[@]}" "${apt[@]}" update
"${as_root[@]}" "${env[@]}" "${apt[@]}" "${install[@]}" "${need[@]}"

missing
if [ ${#need[@]} -gt 0 ]; then
  echo "deps.sh: still missing after apt-get: ${need[*]}" >&2
  exit 1
fi
