"""Writes the site of one release from its files: every file that the page or its manifest
loads gets a name that carries its contents' hash (page.css becomes page.1a2b3c4d5e.css), and
every reference to it is rewritten; index.html, the manifest and the service worker keep their
names, the addresses a visitor and a browser know. The service worker is written with the list
of the site's files and their SHA-256, and a store named after them.

    release_site.py --files DIR --service-worker service-worker.js.in --version V --site OUT

A name that changes with the contents is what keeps a page load to one release: whichever cache
answers (the browser's, the worker's store of any release, the server), an address gives the
bytes of one file of one release or nothing. Only index.html's address is shared by releases,
and each index.html names its own release's files. The output depends on the files alone."""

import argparse
import hashlib
import os
import re
import shutil

# Keep their names: the page's address, the manifest's (an installed page is known by it) and
# the worker's (the browser checks that address for a new release).
FIXED_NAMES = ("index.html", "manifest.webmanifest")
WORKER = "service-worker.js"
# The files that name others, rewritten in this order, each after the files it names: the
# pictures, icons and the core's module name nothing; the styles name nothing that is loaded;
# a script another script and the module, the manifest the icons, the page them all. (A name in
# a comment, of a file rewritten later, keeps its old name.)
TEXT_ORDER = (".css", ".js", ".webmanifest", ".html")
HASH_DIGITS = 10


def digest(data):
    return hashlib.sha256(data).hexdigest()


def release_name(name, data):
    stem, extension = os.path.splitext(name)
    return "%s.%s%s" % (stem, digest(data)[:HASH_DIGITS], extension)


def reference(name):
    # A name stands between quotes, spaces, commas, slashes or brackets (srcset, "./core.js",
    # url()), never inside a longer name.
    return re.compile(r"(?<![\w@.-])%s(?![\w@.-])" % re.escape(name))


def rewrite_references(text, renamed):
    for old, new in renamed.items():
        text = reference(old).sub(new, text)
    return text


def in_reference_order(texts, read):
    """The text files by TEXT_ORDER, and among those of one kind (a script that imports
    another) each after every other it names."""
    ordered = []
    for extension in TEXT_ORDER:
        kind = [text for text in texts if os.path.splitext(text)[1] == extension]
        named = {text: {other for other in kind if other != text and
                        reference(other).search(read(text))} for text in kind}
        done = []
        while len(done) < len(kind):
            ready = [text for text in kind if text not in done and named[text] <= set(done)]
            if not ready:
                raise SystemExit("files that name each other: %s" % sorted(set(kind) - set(done)))
            done += ready
        ordered += done
    return ordered


def write_site(files, worker_template, version, site):
    names = sorted(os.listdir(files))

    def read(name):
        with open(os.path.join(files, name), "rb") as file:
            return file.read()

    texts = [n for n in names if os.path.splitext(n)[1] in TEXT_ORDER]
    binaries = [n for n in names if n not in texts]
    texts = in_reference_order(texts, lambda name: read(name).decode("utf-8"))

    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    renamed = {}
    contents = {}
    for name in binaries + texts:
        data = read(name)
        if name in texts:
            data = rewrite_references(data.decode("utf-8"), renamed).encode("utf-8")
        final = name if name in FIXED_NAMES else release_name(name, data)
        renamed[name] = final
        contents[final] = data

    listed = dict(sorted(contents.items()))
    listed["./"] = contents["index.html"]
    store = digest("".join("%s %s\n" % (digest(d), n) for n, d in sorted(contents.items()))
                   .encode())[:16]
    with open(worker_template, encoding="utf-8") as file:
        worker = file.read()
    worker = worker.replace("@BUTTERFLY_WEB_VERSION@", "%s-%s" % (version, store))
    worker = worker.replace("@BUTTERFLY_WEB_FILES@", ",\n    ".join(
        '"%s": "%s"' % (name, digest(data)) for name, data in listed.items()))
    contents[WORKER] = worker.encode("utf-8")

    for name, data in contents.items():
        path = os.path.join(site, name)
        with open(path, "wb") as file:
            file.write(data)
        # Read-only for all but the owner, whatever the umask made of them.
        os.chmod(path, 0o644)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--files", required=True)
    parser.add_argument("--service-worker", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--site", required=True)
    options = parser.parse_args()
    write_site(options.files, options.service_worker, options.version, options.site)


if __name__ == "__main__":
    main()
