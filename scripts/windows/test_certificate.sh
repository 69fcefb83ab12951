# shellcheck shell=bash
# A throw-away code-signing certificate for the packaging tests, made with
# openssl in a directory of the test run and gone with it: a self-signed root
# and a code-signing certificate it issued, whose key is locked with a random
# password.
#   source scripts/windows/test_certificate.sh
#   make_test_certificate <directory>
# exports KESTRUNE_SIGN_CERT, KESTRUNE_SIGN_KEY and KESTRUNE_SIGN_PASSWORD for
# scripts/windows/sign.sh and sets test_root_ca, the root to verify against.

make_test_certificate() {
  local dir=$1
  mkdir -p "$dir"
  (
    umask 077
    cd "$dir" || exit 1
    openssl req -x509 -newkey rsa:2048 -nodes -keyout root.key -out root.pem -days 2 \
      -subj "/CN=Kestrune test root" -addext "basicConstraints=critical,CA:true" \
      -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
    openssl req -newkey rsa:2048 -nodes -keyout signer.plain.key -out signer.csr \
      -subj "/CN=Kestrune test signer" 2>/dev/null
    printf '%s\n' "basicConstraints=CA:false" "keyUsage=critical,digitalSignature" \
      "extendedKeyUsage=codeSigning" >signer.ext
    openssl x509 -req -in signer.csr -CA root.pem -CAkey root.key -CAcreateserial -days 2 \
      -extfile signer.ext -out signer.pem 2>/dev/null
    openssl rand -hex 16 >password
    openssl pkey -in signer.plain.key -aes256 -passout file:password -out signer.key
    rm signer.plain.key signer.csr
  )
  export KESTRUNE_SIGN_CERT=$dir/signer.pem KESTRUNE_SIGN_KEY=$dir/signer.key
  KESTRUNE_SIGN_PASSWORD=$(cat "$dir/password")
  export KESTRUNE_SIGN_PASSWORD
  # shellcheck disable=SC2034  # read by the sourcing script
  test_root_ca=$dir/root.pem
}
