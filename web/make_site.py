#!/usr/bin/env python3
"""Makes the browser version's site folder from the linked page.

    make_site.py BUILD_DIR WEB_DIR ICON_DIR SITE_DIR JAPANESE_FACE@PATH

BUILD_DIR holds what the link wrote (index.html, index.js, index.wasm, index.data, and the
solver's solver.js and solver.wasm), WEB_DIR
the page's own files (web/), ICON_DIR the game's icon painted at each size (icon-SIZE.png);
JAPANESE_FACE is the Japanese text face, which a page in Japanese puts at PATH for the game.
SITE_DIR is made anew and holds only what is served:
  index.html               the page; it names the files below and their sizes
  index.HASH.js/.wasm/.data the game, each name carrying its content's hash (kept a year)
  solver.HASH.js/.wasm     the solver, which a Web Worker runs when a level's hint is searched
  FACE.HASH.ttc            the Japanese face, fetched only by a page in Japanese
  sw.js                    the service worker, which keeps this version's files for offline
  manifest.webmanifest, icon-*.png, favicon.ico
and of every compressible file a .br and a .gz copy for the server to send.
"""
import concurrent.futures
import gzip
import hashlib
import json
import os
import pathlib
import re
import shutil
import struct
import sys

import brotli

GAME_FILES = (("js", "index.js"), ("wasm", "index.wasm"), ("data", "index.data"))
ICON_SIZES = (192, 512)
FAVICON_SIZES = (16, 32, 48)
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".ico", ".ttc"}
THEME_COLOUR = "#8fd3f4"  # the sky behind the first levels
BACKGROUND = "#8fd3f4"


def digest(data, length=12):
    return hashlib.sha256(data).hexdigest()[:length]


def favicon(pngs):
    """An .ico of PNG images (each entry stores a PNG, which every current browser reads)."""
    header = struct.pack("<HHH", 0, 1, len(pngs))
    entries, images = b"", b""
    offset = 6 + 16 * len(pngs)
    for size, data in pngs:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        images += data
        offset += len(data)
    return header + entries + images


def manifest(icons):
    return {
        "name": "Pawbridge",
        "short_name": "Pawbridge",
        "description": "Stretch a long cat into a bridge, a ramp or a wall and bring every kitten home.",
        "start_url": "./",
        "scope": "./",
        "id": "./",
        "display": "fullscreen",
        "orientation": "any",
        "background_color": BACKGROUND,
        "theme_color": THEME_COLOUR,
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"}
                  for size, name in icons],
    }


def compress(path):
    data = path.read_bytes()
    with open(f"{path}.gz", "wb") as out, gzip.GzipFile(fileobj=out, mode="wb", compresslevel=9, mtime=0) as z:
        z.write(data)
    pathlib.Path(f"{path}.br").write_bytes(brotli.compress(data, quality=11))


def main(argv):
    if len(argv) != 6 or "@" not in argv[5]:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    build, web, icon_dir, site = (pathlib.Path(a) for a in argv[1:5])
    face, face_path = argv[5].split("@", 1)
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)

    files = {}
    for kind, name in GAME_FILES:
        data = (build / name).read_bytes()
        hashed = f"index.{digest(data)}.{kind}"
        (site / hashed).write_bytes(data)
        files[kind] = {"url": hashed, "size": len(data)}
    # The solver's script names its wasm file: by its site name, which its own hash then covers.
    wasm = (build / "solver.wasm").read_bytes()
    wasm_name = f"solver.{digest(wasm)}.wasm"
    (site / wasm_name).write_bytes(wasm)
    script = (build / "solver.js").read_text(encoding="utf-8")
    if script.count("solver.wasm") != 1:
        print("make_site.py: solver.js does not name solver.wasm once", file=sys.stderr)
        return 1
    script = script.replace("solver.wasm", wasm_name).encode()
    script_name = f"solver.{digest(script)}.js"
    (site / script_name).write_bytes(script)
    files["solver"] = {"url": script_name, "size": len(script)}
    face = pathlib.Path(face)
    data = face.read_bytes()
    hashed = f"{face.stem}.{digest(data)}{face.suffix}"
    (site / hashed).write_bytes(data)
    files["japanese"] = {"url": hashed, "size": len(data), "path": face_path}

    icons = []
    for size in ICON_SIZES:
        name = f"icon-{size}.png"
        shutil.copyfile(icon_dir / name, site / name)
        icons.append((size, name))
    shutil.copyfile(icon_dir / "icon-180.png", site / "apple-touch-icon.png")
    (site / "favicon.ico").write_bytes(
        favicon([(size, (icon_dir / f"icon-{size}.png").read_bytes()) for size in FAVICON_SIZES]))
    (site / "manifest.webmanifest").write_text(json.dumps(manifest(icons), indent=1) + "\n")

    version = digest("".join(f["url"] for f in files.values()).encode() +
                     (web / "sw.js").read_bytes() + (build / "index.html").read_bytes())
    page = (build / "index.html").read_text(encoding="utf-8")
    # The page loads the game itself (with progress over every file): no script tag of the link's.
    page = re.sub(r'<script[^>]*src="index\.js"[^>]*></script>\s*', "", page)
    page = page.replace("/*PB_SITE_FILES*/null", json.dumps(files))
    page = page.replace("PB_SITE_VERSION", version)
    (site / "index.html").write_text(page, encoding="utf-8")

    cached = ["./", "manifest.webmanifest", "favicon.ico", "apple-touch-icon.png"]
    # The Japanese face and the solver are kept once a page has fetched them (sw.js keeps what it
    # fetches): neither takes a slow phone's line at a first start.
    cached += [name for _, name in icons] + [files[kind]["url"] for kind, _ in GAME_FILES]
    worker = (web / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("PB_SITE_VERSION", version)
    worker = worker.replace("/*PB_SITE_CACHED*/[]", json.dumps(cached))
    (site / "sw.js").write_text(worker, encoding="utf-8")

    jobs = int(os.environ.get("PB_JOBS") or os.cpu_count() or 1)
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(compress, [p for p in sorted(site.iterdir()) if p.suffix in COMPRESSED]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
