"""Lighthouse (tests/web/package.json pins its version) on a page, in Debian's headless
Chromium, with Lighthouse's own defaults for a phone: its emulated screen and its simulated slow
link and processor. Returns the report (Lighthouse's JSON) as a dict."""

import json
import os
import subprocess
import tempfile


def lighthouse_report(url, node_modules, categories, timeout=600):
    flags = ["--headless=new", "--disable-gpu", "--disable-dev-shm-usage"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
    with tempfile.TemporaryDirectory(prefix="butterfly-lighthouse-") as work:
        report = os.path.join(work, "report.json")
        subprocess.run(
            ["node", os.path.join(os.path.abspath(node_modules), "lighthouse", "cli", "index.js"),
             url,
             "--output=json", "--output-path=" + report, "--quiet",
             "--only-categories=" + ",".join(categories),
             "--chrome-flags=" + " ".join(flags)],
            check=True, timeout=timeout, cwd=work,
            env=dict(os.environ, CHROME_PATH="/usr/bin/chromium", TMPDIR=work))
        with open(report, encoding="utf-8") as file:
            return json.load(file)


def scores(report):
    return {key: category["score"] for key, category in report["categories"].items()}


def failed_audits(report, category):
    """The audits that weigh in the category's score and did not pass, with their titles and
    what they found, for a reader of a failed test."""
    lines = []
    for reference in report["categories"][category]["auditRefs"]:
        audit = report["audits"][reference["id"]]
        if reference["weight"] > 0 and audit["score"] is not None and audit["score"] < 1:
            lines.append("%s (%s): %s" % (audit["id"], audit["score"], audit["title"]))
            for item in (audit.get("details") or {}).get("items", [])[:5]:
                lines.append("    " + json.dumps(item, ensure_ascii=False)[:300])
    return lines
