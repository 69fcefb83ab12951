#!/usr/bin/env bash
# How scripts/windows/package.sh signs, or says it does not, without Wine
# (scripts/windows/test.sh checks the installed files' signatures):
#   - no certificate: the files are built unsigned and the script says so;
#   - a .pfx with a password: the setup's signature verifies;
#   - half a certificate, or a wrong key password: it stops, with neither
#     password in what it prints;
#   - a timestamp server given: the setup's signature carries a timestamp
#     that verifies (a local RFC 3161 server with its own certificate).
# Each case rebuilds <build>/package/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${KESTRUNE_WINDOWS_BUILD:-$root/build-windows}
work=$(mktemp -d /tmp/kestrune-signing.XXXXXX)
server_pid=
cleanup() {
  if [[ -n $server_pid ]]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAILED: signing: $*" >&2
  failures=$((failures + 1))
}
ok() { echo "ok: signing: $*"; }

unset KESTRUNE_SIGN_PKCS12 KESTRUNE_SIGN_CERT KESTRUNE_SIGN_KEY KESTRUNE_SIGN_PASSWORD \
  KESTRUNE_SIGN_TIMESTAMP
package() {  # package: package.sh's output in $work/out, its exit code in $code
  code=0
  "$root/scripts/windows/package.sh" >"$work/out" 2>&1 || code=$?
}
setup() { echo "$build"/package/Kestrune-*-win64-setup.exe; }
has_signature() { osslsigncode verify -CAfile "$test_root_ca" -in "$1" >"$work/verify.out" 2>&1; }

# shellcheck source=scripts/windows/test_certificate.sh
source "$root/scripts/windows/test_certificate.sh"
make_test_certificate "$work/certificate"
password=$KESTRUNE_SIGN_PASSWORD
unset KESTRUNE_SIGN_CERT KESTRUNE_SIGN_KEY KESTRUNE_SIGN_PASSWORD
cert=$work/certificate/signer.pem
key=$work/certificate/signer.key

package
if [[ $code == 0 ]] && grep -q 'unsigned' "$work/out" && [[ -f $(setup) ]] && ! has_signature "$(setup)"; then
  ok "without a certificate the setup is built unsigned, and the script says so"
else
  fail "without a certificate (exit $code): $(cat "$work/out")"
fi

rm -rf "$build/package"
KESTRUNE_SIGN_CERT=$cert package
if [[ $code == 2 ]] && grep -q 'KESTRUNE_SIGN_KEY' "$work/out" && [[ ! -e $build/package ]]; then
  ok "a certificate without its key stops the script before it builds"
else
  fail "a certificate without its key (exit $code): $(cat "$work/out")"
fi

wrong=wrong-$password
KESTRUNE_SIGN_CERT=$cert KESTRUNE_SIGN_KEY=$key KESTRUNE_SIGN_PASSWORD=$wrong package
if [[ $code != 0 ]] && ! grep -qF -e "$wrong" -e "$password" "$work/out"; then
  ok "a wrong password stops it, and no password is printed"
else
  fail "a wrong password (exit $code): $(cat "$work/out")"
fi

# (openssl reads a second line for -passout when both name one file)
(cd "$work/certificate" && cp password export-password &&
  openssl pkcs12 -export -in signer.pem -inkey signer.key -passin file:password \
    -passout file:export-password -out signer.p12)
KESTRUNE_SIGN_PKCS12=$work/certificate/signer.p12 KESTRUNE_SIGN_PASSWORD=$password package
if [[ $code == 0 ]] && has_signature "$(setup)" && ! grep -qF "$password" "$work/out"; then
  ok "a .pfx with a password signs the setup"
else
  fail "a .pfx (exit $code): $(cat "$work/out" "$work/verify.out")"
fi

# A timestamping certificate from the same root, and a server that uses it.
tsa=$work/certificate
(
  cd "$tsa"
  openssl req -newkey rsa:2048 -nodes -keyout tsa.key -out tsa.csr -subj "/CN=Kestrune test TSA" \
    2>/dev/null
  printf '%s\n' "basicConstraints=CA:false" "keyUsage=critical,digitalSignature" \
    "extendedKeyUsage=critical,timeStamping" >tsa.ext
  openssl x509 -req -in tsa.csr -CA root.pem -CAkey root.key -CAserial root.srl -days 2 \
    -extfile tsa.ext -out tsa.pem 2>/dev/null
  echo 01 >tsa.serial
  cat >tsa.cnf <<EOF
[tsa]
default_tsa = local
[local]
serial = $tsa/tsa.serial
signer_cert = $tsa/tsa.pem
certs = $tsa/root.pem
signer_key = $tsa/tsa.key
signer_digest = sha256
default_policy = 1.3.6.1.4.1.99999.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
EOF
)
python3 "$root/scripts/windows/timestamp_server.py" "$tsa/tsa.cnf" "$work/port" 2>"$work/tsa.log" &
server_pid=$!
for _ in $(seq 100); do
  [[ -s $work/port ]] && break
  sleep 0.1
done
KESTRUNE_SIGN_CERT=$cert KESTRUNE_SIGN_KEY=$key KESTRUNE_SIGN_PASSWORD=$password \
  KESTRUNE_SIGN_TIMESTAMP=http://127.0.0.1:$(cat "$work/port") package
if [[ $code == 0 ]] &&
  osslsigncode verify -CAfile "$test_root_ca" -TSA-CAfile "$test_root_ca" -in "$(setup)" >"$work/verify.out" 2>&1 &&
  grep -q 'Timestamp Server Signature verification: ok' "$work/verify.out" &&
  ! grep -qF "$password" "$work/out"; then
  ok "with a timestamp server the signature carries a timestamp that verifies"
else
  fail "with a timestamp server (exit $code): $(cat "$work/out" "$work/verify.out" "$work/tsa.log")"
fi

if ((failures > 0)); then
  exit 1
fi
