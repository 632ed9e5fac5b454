# Sourced by the scripts that build a library from Debian's own source package
# (scripts/web-deps.sh, scripts/box2d-source.sh): apt-get source and what it needs.

deb_sudo=()
[ "$(id -u)" -ne 0 ] && deb_sudo=(sudo)

# apt-get source needs a deb-src entry; add Debian's own for this release when none is there.
ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "deb-source: adding Debian's source entries for $codename"
  "${deb_sudo[@]}" tee /etc/apt/sources.list.d/pawbridge-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  "${deb_sudo[@]}" apt-get update -qq
}

# The source package and version behind an installed native package.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

# fetch WORK SOURCE=VERSION: unpacks the patched Debian source into WORK and prints its folder.
fetch() {
  local work=$1 spec=$2
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source -qq "$spec" >/dev/null 2>&1) || {
    echo "deb-source: apt-get source $spec failed" >&2
    exit 1
  }
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1
}
