# SPDX-License-Identifier: MIT
# Writes the service worker from its template: the list of the site's files to precache and a
# hash of their contents, which names the cache. Run with cmake -P and
# -DSITE_DIR=... -DTEMPLATE=... -DOUTPUT=... -DFILES=name;name;...

set(hashes "")
set(QUORVEL_SITE_FILES "'./'")
foreach(name IN LISTS FILES)
  file(SHA256 ${SITE_DIR}/${name} hash)
  string(APPEND hashes "${name}:${hash}\n")
  string(APPEND QUORVEL_SITE_FILES ", '${name}'")
endforeach()
string(SHA256 QUORVEL_SITE_HASH "${hashes}")
string(SUBSTRING ${QUORVEL_SITE_HASH} 0 16 QUORVEL_SITE_HASH)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
