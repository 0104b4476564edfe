// What the program calls in its page (see ui/platform/page_controls_web.cpp), and what the page
// shows around it: notices, and controls of its own for phones and screen readers that stand for
// the main window's. They hold no rules of their own: what is typed goes to the program's field,
// which says what it shows, and the buttons press the program's buttons.
"use strict";

(function () {
    const byId = (id) => document.getElementById(id);
    const root = document.documentElement;
    const canvas = byId("screen");
    const controls = byId("controls");
    const detail = byId("detail");
    // In the program's order: its fields in tab order, its buttons left to right, its results.
    const fields = [byId("frequency"), byId("corner-height")];
    const buttons = [byId("top-point"), byId("butterfly"), byId("exit")];
    const results = [byId("side-length"), byId("feed-point-height")];

    // The program's module (start.js), and what it told the page when it connected.
    let program = null;
    let setup = null;
    let pageLayout = false;
    const fieldTexts = [];
    let opener = null; // the page's control that opened a detail window

    const call = (name, ...args) => {
        if (program && typeof program[name] === "function")
            program[name](...args);
    };

    // The edit that turned the program's text into the field's: the text after the caret
    // stayed, and what went before it was replaced from the first character that differs.
    // Where the caret says otherwise (an input method rewrote more), the longest common ends.
    function editBetween(before, after, caret) {
        let end = after.length - caret;
        if (end < 0 || end > before.length || !before.endsWith(after.slice(caret)))
            end = 0;
        let start = 0;
        const limit = Math.min(before.length - end, after.length - end);
        while (start < limit && before[start] === after[start])
            start++;
        if (end === 0) {
            while (end < before.length - start && end < after.length - start &&
                   before[before.length - 1 - end] === after[after.length - 1 - end])
                end++;
        }
        return {start, end: before.length - end, text: after.slice(start, after.length - end)};
    }

    function sendEdit(index, inputType) {
        const field = fields[index];
        const edit = editBetween(fieldTexts[index] ?? "", field.value, field.selectionEnd ?? 0);
        // Pasted and dropped text goes in as it is, as on the desktop; the rest was typed.
        const typed = !/^insertFrom|^insertReplacementText/.test(inputType || "");
        call("editPageField", index, edit.start, edit.end, edit.text, typed);
    }

    fields.forEach((field, index) => {
        let inputType = "";
        field.addEventListener("beforeinput", (event) => {
            inputType = event.inputType;
        });
        field.addEventListener("input", (event) => {
            if (!event.isComposing)
                sendEdit(index, event.inputType || inputType);
        });
        field.addEventListener("compositionend", () => sendEdit(index, "insertText"));
        field.addEventListener("keydown", (event) => {
            if (event.isComposing)
                return;
            const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
            const command = (event.ctrlKey || event.metaKey) && !event.altKey;
            if (key === "ArrowUp" || key === "ArrowDown") {
                event.preventDefault();
                call("stepPageField", index, key === "ArrowUp" ? 1 : -1);
            } else if (key === "Enter" || key === "Escape") {
                // They do nothing in the program's field either.
                event.preventDefault();
            } else if (command && key === "z" && !event.shiftKey) {
                event.preventDefault();
                call("undoInPageField", index);
            } else if (command && (key === "y" || key === "z")) {
                // The program's field has no redo.
                event.preventDefault();
            }
        });
    });

    buttons.forEach((button, index) => button.addEventListener("click", () => {
        opener = button;
        call("pressPageButton", index);
    }));
    byId("close-detail").addEventListener("click", () => call("closePageDetailWindow"));
    byId("restart").addEventListener("click", () => location.reload());

    // On a page narrower or lower than the program's main window, the page's controls take the
    // place of the window's own row below the drawing, and the drawing takes the page's width.
    function layOut() {
        if (!setup)
            return;
        const small = innerWidth < setup.designedSize.width ||
            innerHeight < setup.designedSize.height;
        root.classList.toggle("phone", small);
        // The drawing alone, as high as the page's width gives it; with a detail window, the
        // whole page above the button that closes it (page.css).
        const height = small && !root.classList.contains("detail-open")
            ? (canvas.clientWidth * setup.drawing.height / setup.drawing.width) + "px" : "";
        if (canvas.style.height !== height) {
            canvas.style.height = height;
            // Qt reads its screen's size from the canvas only when told; once the program's
            // call that changed it has returned.
            setTimeout(() => call("qtResizeAllScreens", null));
        }
        // Out of the page's tab order there: the page's own controls are the ones to reach.
        canvas.tabIndex = small ? -1 : 0;
        pageLayout = small;
    }

    // The program follows once Qt's screen has its new size (see usesOwnControls).
    addEventListener("resize", layOut);

    window.butterflyPage = {
        // Shows a notice in place of the program: "loading", "failed", "running" or "ended".
        show(notice, text) {
            byId("status").hidden = notice !== "loading" && notice !== "failed";
            byId("loading").hidden = notice !== "loading";
            byId("failed").hidden = notice !== "failed";
            if (notice === "failed")
                byId("failed").textContent = text;
            byId("ended").hidden = notice !== "ended";
            canvas.hidden = notice === "ended" || notice === "failed";
            if (notice === "ended")
                byId("restart").focus();
        },

        // Whether the page shows its own controls in place of the main window's row.
        usesOwnControls() {
            return pageLayout;
        },

        // The program's module, whose functions the page's controls call.
        attach(module) {
            program = module;
        },

        // The program's captions and button texts, and the main window's designed size and
        // drawing. Whether the page shows its own controls in place of the window's row.
        connectProgram(programSetup) {
            setup = programSetup;
            setup.fields.forEach((description, index) => {
                const field = fields[index];
                field.labels[0].textContent = description.caption;
                const hint = byId(field.id + "-hint");
                if (hint)
                    hint.textContent = description.hint;
            });
            setup.buttons.forEach((text, index) => {
                buttons[index].textContent = text;
            });
            controls.hidden = false;
            layOut();
            return pageLayout;
        },

        // A field's text as the program's field shows it, and where its caret is.
        showField(index, text, caret) {
            const field = fields[index];
            fieldTexts[index] = text;
            if (field.value !== text)
                field.value = text;
            if (document.activeElement === field)
                field.setSelectionRange(caret, caret);
        },

        // The results, all together, each with what it measures. The live region is rewritten
        // only when they change, so that only new results are announced.
        showResults(list) {
            const shown = list.map((result) => result.measures + " " + result.text).join("\n");
            const now = results.map((element) => element.previousElementSibling.textContent +
                " " + element.textContent).join("\n");
            if (shown === now)
                return;
            list.forEach((result, index) => {
                results[index].previousElementSibling.textContent = result.measures;
                results[index].textContent = result.text;
            });
        },

        detailWindowShown(title, description) {
            byId("detail-title").textContent = title;
            byId("detail-description").textContent = description;
            root.classList.add("detail-open");
            detail.hidden = false;
            const fromPage = controls.contains(document.activeElement);
            controls.inert = true;
            layOut();
            if (pageLayout || fromPage)
                byId("close-detail").focus();
        },

        detailWindowClosed() {
            const fromPage = detail.contains(document.activeElement);
            root.classList.remove("detail-open");
            detail.hidden = true;
            controls.inert = false;
            layOut();
            if (opener && (pageLayout || fromPage))
                opener.focus();
            opener = null;
        },

        programEnded() {
            this.show("ended");
            controls.hidden = true;
            detail.hidden = true;
            root.classList.remove("detail-open", "phone");
        },
    };
})();
