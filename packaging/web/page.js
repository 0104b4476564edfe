// What the program calls in its page (see ui/web_page.h), and what the page shows around it.
"use strict";

window.butterflyPage = {
    // Shows a notice in place of the program: "loading", "failed" or "ended".
    show(notice, text) {
        const status = document.getElementById("status");
        const loading = document.getElementById("loading");
        const failed = document.getElementById("failed");
        const ended = document.getElementById("ended");
        status.hidden = notice !== "loading" && notice !== "failed";
        loading.hidden = notice !== "loading";
        failed.hidden = notice !== "failed";
        if (notice === "failed")
            failed.textContent = text;
        ended.hidden = notice !== "ended";
        document.getElementById("screen").hidden = notice === "ended" || notice === "failed";
        if (notice === "ended")
            document.getElementById("restart").focus();
    },

    programEnded() {
        this.show("ended");
        document.getElementById("reader").hidden = true;
    },

    // The fields' captions and texts and the results, as the main window shows them. Only new
    // results are announced: the region is rewritten only when they differ.
    showReaderText(caption1, value1, caption2, value2, results) {
        const set = (id, text) => {
            const element = document.getElementById(id);
            if (element.textContent !== text)
                element.textContent = text;
        };
        set("caption1", caption1);
        set("value1", value1);
        set("caption2", caption2);
        set("value2", value2);
        set("results", results);
    },
};

document.getElementById("restart").addEventListener("click", () => location.reload());
