#!/usr/bin/env bash
# Makes the test CA and the local cloud's server certificate (loopback
# addresses of the cloud test blocks 127.9.100-109.1-5, 127.0.0.1, ::1,
# localhost). Run again to renew; the files are fixtures, not secrets.
set -euo pipefail
cd "$(dirname "$0")"
days=7300
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days "$days" \
  -subj "/CN=Stitchwork test CA" -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
san="DNS:localhost,IP:127.0.0.1,IP:::1"
for b in $(seq 100 109); do for n in 1 2 3 4 5; do san+=",IP:127.9.$b.$n"; done; done
openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj "/CN=cloud-testserver" 2>/dev/null
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days "$days" \
  -extfile <(printf "subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n" "$san") 2>/dev/null
rm -f server.csr ca.srl ca.key
