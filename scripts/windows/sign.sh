#!/usr/bin/env bash
# Signs Windows executables in place (Authenticode, SHA-256) with osslsigncode,
# with the certificate the environment names:
#   KESTRUNE_SIGN_PKCS12     a .pfx / .p12 file holding the key and its chain, or
#   KESTRUNE_SIGN_CERT       the certificate (and chain) file, PEM or DER, with
#   KESTRUNE_SIGN_KEY        its private key file
#   KESTRUNE_SIGN_PASSWORD   the password of the key or the .pfx, if it has one
#   KESTRUNE_SIGN_TIMESTAMP  an RFC 3161 timestamp server's URL; the signature
#                            then stays valid after the certificate expires
#
#   scripts/windows/sign.sh <file...>    sign each file
#   scripts/windows/sign.sh --check      exit 0 when a certificate is given,
#                                        1 when none is, 2 when half of one is
# The password reaches osslsigncode through a pipe, never its command line,
# and is never printed.
set -euo pipefail

# What is set decides how to sign; a half-given certificate is a mistake to
# stop on, not a reason to ship unsigned files.
signing_mode() {
  if [[ -n ${KESTRUNE_SIGN_PKCS12:-} ]]; then
    if [[ -n ${KESTRUNE_SIGN_CERT:-}${KESTRUNE_SIGN_KEY:-} ]]; then
      echo "sign: give KESTRUNE_SIGN_PKCS12 or KESTRUNE_SIGN_CERT and KESTRUNE_SIGN_KEY, not both" >&2
      return 2
    fi
    echo pkcs12
  elif [[ -n ${KESTRUNE_SIGN_CERT:-} && -n ${KESTRUNE_SIGN_KEY:-} ]]; then
    echo pem
  elif [[ -n ${KESTRUNE_SIGN_CERT:-}${KESTRUNE_SIGN_KEY:-} ]]; then
    echo "sign: KESTRUNE_SIGN_CERT and KESTRUNE_SIGN_KEY go together; only one is set" >&2
    return 2
  else
    return 1
  fi
}

mode=$(signing_mode) || exit $?
if [[ ${1:-} == --check ]]; then
  exit 0
fi
if (($# == 0)); then
  echo "usage: $0 <file...> | --check" >&2
  exit 2
fi
command -v osslsigncode >/dev/null || {
  echo "sign: osslsigncode is needed (Debian package osslsigncode)" >&2
  exit 2
}

credentials=()
case $mode in
  pkcs12) credentials=(-pkcs12 "$KESTRUNE_SIGN_PKCS12") ;;
  pem) credentials=(-certs "$KESTRUNE_SIGN_CERT" -key "$KESTRUNE_SIGN_KEY") ;;
esac
timestamp=()
if [[ -n ${KESTRUNE_SIGN_TIMESTAMP:-} ]]; then
  timestamp=(-ts "$KESTRUNE_SIGN_TIMESTAMP")
fi

password=()
if [[ -n ${KESTRUNE_SIGN_PASSWORD:-} ]]; then
  password=(-readpass /dev/stdin)
fi

for file in "$@"; do
  # osslsigncode writes a new file (it will not overwrite one); that replaces
  # the old one only once it is whole.
  scratch=$(mktemp -d "$(dirname "$file")/.signing.XXXXXX")
  signed=$scratch/$(basename "$file")
  if ! printf '%s' "${KESTRUNE_SIGN_PASSWORD:-}" |
    osslsigncode sign "${credentials[@]}" "${password[@]}" -h sha256 -n "NivoKestrune" \
      "${timestamp[@]}" -in "$file" -out "$signed" >"$scratch/log" 2>&1; then
    echo "sign: signing $(basename "$file") failed:" >&2
    cat "$scratch/log" >&2
    rm -rf "$scratch"
    exit 1
  fi
  chmod --reference="$file" "$signed"
  mv -f "$signed" "$file"
  rm -rf "$scratch"
  echo "signed: $(basename "$file")${timestamp:+ (timestamped)}"
done
