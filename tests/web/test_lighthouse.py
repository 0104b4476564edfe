"""Lighthouse's phone defaults on the served site: accessibility, best practices and search
engines' view must score 100. (Its performance score depends on the machine that runs it: the
benchmark in bench/web measures it.)

    python3 test_lighthouse.py --node-modules DIR --site SITE --forms UI_DIR
        --pictures ASSETS_DIR --screenshots DIR
"""

import page_test
from lighthouse_run import failed_audits, lighthouse_report, scores
from page_test import PageTest, main

CATEGORIES = ("accessibility", "best-practices", "seo")


class LighthouseOnAPhone(PageTest):
    site_options = {"gzip": True}

    def start_browser(self):
        return None  # Lighthouse starts its own

    def test_accessibility_best_practices_and_seo_score_100(self):
        report = lighthouse_report(self.site.url, page_test.OPTIONS.node_modules, CATEGORIES)
        self.assertFalse(report.get("runtimeError"), report.get("runtimeError"))
        found = scores(report)
        failures = {category: failed_audits(report, category) for category in CATEGORIES
                    if found[category] != 1}
        self.assertEqual(failures, {}, "\n".join(
            "%s %s:\n  %s" % (category, found[category], "\n  ".join(lines))
            for category, lines in failures.items()))


if __name__ == "__main__":
    main("--node-modules")
