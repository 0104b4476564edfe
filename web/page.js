// The page's mechanics: it loads the program's core (butterfly-antenna.wasm) and passes it what
// happens in the fields (which key, what was typed or pasted, which arrow); the core says what the
// fields and the dimension texts show. The windows, their texts and rectangles come from the
// forms (index.html, form.css). The core is reached through core.js alone; the fields and the
// dimension labels are named by their ids, the forms' object names.
import {startCore} from "./core.js";

// Fetched at once, before the page has been read to its end (the head's preload lets the
// browser start even sooner).
const coreResponse = fetch("butterfly-antenna.wasm");

(function () {
    const byId = (id) => document.getElementById(id);
    const root = document.documentElement;
    const mainWindow = byId("frmMain");
    const mainClient = byId("frmMain-client");
    const fields = Array.from(document.querySelectorAll("input.field"));
    // Each dimension text with the label whose text it shows: the drawing's labels their own,
    // the results' their label's.
    const dimensionTexts = Array.from(document.querySelectorAll(".dimension .value"),
        (element) => ({element, label: element.parentElement.id})).concat(
        Array.from(document.querySelectorAll("#results .value"),
            (element) => ({element, label: element.dataset.label})));
    const labelNames = Array.from(new Set(dimensionTexts.map(({label}) => label)));

    let core = null; // the core once it runs
    let separatorLanguage = null;

    // ---- Fields ----

    const fieldOf = (field) => core.field(field.id);

    function setSeparator() {
        const language = navigator.languages && navigator.languages[0] || navigator.language;
        let symbol = "";
        try {
            const part = new Intl.NumberFormat(language).formatToParts(1.5)
                .find((p) => p.type === "decimal");
            symbol = part ? part.value : "";
        } catch (error) {
            symbol = ""; // an unknown language: the core's choice for no setting
        }
        separatorLanguage = language;
        core.setSeparator(symbol);
    }

    // How the user changed a field's text, as the core takes it.
    const TYPED = "typed";
    const INSERTED = "inserted";
    const insertingInputs = new Set(["insertFromPaste", "insertFromPasteAsQuotation",
        "insertFromDrop", "insertFromYank"]);

    // The field's text is new: the core reads it, and the dimensions follow. `change` is how the
    // user changed it; none for a text the program wrote.
    function changed(field, change) {
        if (!core)
            return;
        const rules = fieldOf(field);
        showMark(field, change === undefined ? rules.read(field.value)
            : rules.changed(field.value, change === INSERTED));
        describeValue(field);
        recalc();
    }

    // The core's answer whether the field marks its text as no number.
    function showMark(field, marked) {
        if (marked)
            field.setAttribute("aria-invalid", "true");
        else
            field.removeAttribute("aria-invalid");
    }

    // What a screen reader is told of a spin button: the value the core reads, the text shown.
    function describeValue(field) {
        field.setAttribute("aria-valuetext", field.value);
        field.setAttribute("aria-valuenow", String(fieldOf(field).value()));
    }

    function recalc() {
        const texts = core.recalc(labelNames);
        if (!texts)
            return; // the labels keep the texts they show
        for (const {element, label} of dimensionTexts) {
            const text = texts.get(label);
            if (element.textContent !== text)
                element.textContent = text;
        }
    }

    // The text the program writes (a start value, a step), as a native edit given new text.
    function write(field, text) {
        field.value = text;
        if (document.activeElement === field)
            field.setSelectionRange(0, 0);
        changed(field);
    }

    function step(field, steps) {
        if (!core)
            return;
        const text = fieldOf(field).stepped(steps, field.value);
        if (text !== null)
            write(field, text);
    }

    // What the core keeps of typed characters.
    function typed(field, text) {
        return fieldOf(field).typed(text);
    }

    function insert(field, text) {
        if (text === "")
            return;
        // As typed text, so that the browser's own undo takes it back.
        let done = false;
        try {
            done = document.execCommand("insertText", false, text);
        } catch (error) {
            done = false;
        }
        if (!done) {
            field.setRangeText(text, field.selectionStart, field.selectionEnd, "end");
            changed(field, TYPED);
        }
    }

    // What a composition put in place of what: the text after the caret stayed, and the text
    // before it changed from the first character that differs.
    function editBetween(before, after, caret) {
        let tail = after.length - caret;
        if (tail < 0 || tail > before.length || !before.endsWith(after.slice(caret)))
            tail = 0;
        let start = 0;
        const limit = Math.min(before.length, after.length) - tail;
        while (start < limit && before[start] === after[start])
            start++;
        if (tail === 0) {
            while (tail < before.length - start && tail < after.length - start &&
                   before[before.length - 1 - tail] === after[after.length - 1 - tail])
                tail++;
        }
        return {start, end: after.length - tail};
    }

    function setUpField(field) {
        let ownInsert = false;
        let beforeComposition = null;

        field.addEventListener("beforeinput", (event) => {
            if (!core || ownInsert || event.isComposing)
                return;
            if (event.inputType !== "insertText" && event.inputType !== "insertReplacementText")
                return; // pasted, dropped, deleted, undone: as the browser does it
            let text = event.data;
            if (text == null && event.dataTransfer)
                text = event.dataTransfer.getData("text/plain");
            if (text == null)
                return;
            const kept = typed(field, text);
            if (kept === text)
                return;
            event.preventDefault();
            ownInsert = true;
            try {
                insert(field, kept);
            } finally {
                ownInsert = false;
            }
        });

        field.addEventListener("input", (event) => {
            if (event.isComposing)
                return; // read once the composition ends
            changed(field, insertingInputs.has(event.inputType) ? INSERTED : TYPED);
        });

        field.addEventListener("blur", () => {
            if (core)
                showMark(field, fieldOf(field).left());
        });

        field.addEventListener("compositionstart", () => {
            beforeComposition = field.value;
        });
        field.addEventListener("compositionend", () => {
            const before = beforeComposition;
            beforeComposition = null;
            if (!core || before === null)
                return;
            // A composition cannot be cancelled: what it put in is filtered afterwards.
            const after = field.value;
            const edit = editBetween(before, after, field.selectionEnd ?? after.length);
            const inserted = after.slice(edit.start, edit.end);
            const kept = typed(field, inserted);
            if (kept !== inserted) {
                field.value = after.slice(0, edit.start) + kept + after.slice(edit.end);
                const caret = edit.start + kept.length;
                field.setSelectionRange(caret, caret);
            }
            changed(field, TYPED);
        });

        field.addEventListener("keydown", (event) => {
            if (event.isComposing || event.altKey || event.ctrlKey || event.metaKey)
                return;
            if (event.key === "ArrowUp" || event.key === "ArrowDown") {
                event.preventDefault();
                step(field, event.key === "ArrowUp" ? 1 : -1);
            }
        });

        for (const [id, steps] of [[field.id + "-up", 1], [field.id + "-down", -1]])
            setUpArrow(byId(id), field, steps);
    }

    // An arrow button steps once when pressed, and again and again while it is held.
    function setUpArrow(button, field, steps) {
        let delay = 0;
        let repeat = 0;
        const stop = () => {
            clearTimeout(delay);
            clearInterval(repeat);
            delay = repeat = 0;
        };
        button.addEventListener("pointerdown", (event) => {
            if (event.button !== 0 || field.readOnly)
                return;
            event.preventDefault(); // the focus stays where it is, no text is selected
            if (event.pointerType === "mouse")
                field.focus({preventScroll: true});
            stop();
            step(field, steps);
            delay = setTimeout(() => {
                repeat = setInterval(() => step(field, steps), 50);
            }, 400);
        });
        for (const name of ["pointerup", "pointerleave", "pointercancel", "blur"])
            button.addEventListener(name, stop);
        button.addEventListener("contextmenu", (event) => event.preventDefault());
        // Pressed by other means than a pointer (an assistive technology's click).
        button.addEventListener("click", (event) => {
            if (event.detail === 0)
                step(field, steps);
        });
    }

    // ---- Start and end ----

    // As at every start: the fields' start texts from the form's values, and their dimensions.
    function start() {
        setSeparator();
        for (const field of fields) {
            const d = field.dataset;
            const rules = fieldOf(field);
            rules.configure({decimalPlaces: Number(d.decimalPlaces), increment: Number(d.increment),
                minValue: Number(d.minValue), maxValue: Number(d.maxValue)});
            field.value = rules.textFor(Number(d.value));
            showMark(field, rules.read(field.value));
            describeValue(field);
            field.readOnly = false;
        }
        recalc();
    }

    function languageChanged() {
        const language = navigator.languages && navigator.languages[0] || navigator.language;
        if (!core || language === separatorLanguage)
            return;
        setSeparator();
        for (const field of fields) {
            showMark(field, fieldOf(field).read(field.value));
            describeValue(field);
        }
        recalc();
    }

    function end() {
        for (const dialog of document.querySelectorAll("dialog[open]"))
            dialog.close();
        mainWindow.hidden = true;
        byId("ended").hidden = false;
        byId("restart").focus();
    }

    // The first control in tab order takes the focus, as in a window just shown; the page stays
    // where it is, with the drawing in sight.
    function focusFirst() {
        mainClient.querySelector("button, input").focus({preventScroll: true});
    }

    function restart() {
        byId("ended").hidden = true;
        mainWindow.hidden = false;
        if (core)
            start();
        focusFirst();
    }

    // ---- The windows' scale for the user's text size ----

    // The design's text as the browser shows it, with the user's default and minimum font sizes
    // (page.css sizes it); the core says how much larger than designed the windows are for it.
    const textSize = document.createElement("span");
    textSize.id = "text-size";
    textSize.setAttribute("aria-hidden", "true");
    textSize.textContent = "M";
    document.body.append(textSize);
    // Until the core says the scale, a window laid out at the design would show, then jump to
    // its size: where the design's text is not shown at its own size, the main window waits
    // unseen (its place kept, so that nothing else moves).
    const designTextSize = Number(getComputedStyle(root).getPropertyValue("--design-font-size"));
    if (textSize.getBoundingClientRect().height !== designTextSize)
        mainWindow.classList.add("awaiting-scale");
    const formSheet = document.querySelector("link[href='form.css']");
    const designedMedia = new Map(); // each of form.css's media rules: its text at the design
    let scale = 1;

    // form.css's lengths are the design's times --scale; its media rules' thresholds (where the
    // phone layout takes over) are lengths of the design too, and are scaled here alike. The
    // pictures are shown larger, and the browser takes the 2x files for them when it needs to.
    function applyTextScale() {
        if (!core)
            return;
        // Its line is one text high: the size the text is drawn at, which Firefox's computed
        // style does not raise to the minimum.
        const textScale = core.textScale(textSize.getBoundingClientRect().height);
        if (textScale === scale)
            return;
        scale = textScale;
        root.style.setProperty("--scale", String(scale));
        for (const img of document.querySelectorAll("img[sizes]"))
            img.sizes = Number(img.getAttribute("width")) * scale + "px";
        for (const rule of formSheet && formSheet.sheet ? formSheet.sheet.cssRules : []) {
            if (!(rule instanceof CSSMediaRule))
                continue;
            if (!designedMedia.has(rule))
                designedMedia.set(rule, rule.media.mediaText);
            rule.media.mediaText = designedMedia.get(rule).replace(
                /(\d+(?:\.\d+)?)px/g, (length, pixels) => Number(pixels) * scale + "px");
        }
        placeOpenDialogs();
    }

    // Once the scale is applied, or once it is clear that no core will give it.
    function showMainWindow() {
        if (!mainWindow.classList.contains("awaiting-scale"))
            return;
        mainWindow.classList.remove("awaiting-scale");
        // An unseen window could not take the focus.
        if (document.activeElement === document.body)
            focusFirst();
    }

    // ---- Detail windows ----

    // The client over the main window's client at design size; the window over the page on a
    // phone (form.css says which).
    function place(dialog) {
        const client = dialog.querySelector(".client");
        const over = getComputedStyle(root).getPropertyValue("--detail-centred-over").trim();
        const outer = over === "viewport"
            ? {left: 0, top: 0, width: root.clientWidth, height: innerHeight}
            : mainClient.getBoundingClientRect();
        const frame = dialog.getBoundingClientRect();
        // On a phone the whole window must stay in sight: its frame is centred.
        const inner = over === "viewport" ? frame : client.getBoundingClientRect();
        if (!core)
            return; // where the style puts it until the core can say
        // The core works in whole pixels; a start between two (a zoomed page) keeps its
        // fraction, so that the window stands where the core says from the outer corner.
        const centred = (outerStart, outerLength, length) => {
            const whole = Math.floor(outerStart);
            return core.centredStart(whole, Math.round(outerLength), Math.round(length)) +
                (outerStart - whole);
        };
        const left = centred(outer.left, outer.width, inner.width) - (inner.left - frame.left);
        const top = centred(outer.top, outer.height, inner.height) - (inner.top - frame.top);
        dialog.style.left = left + "px";
        dialog.style.top = top + "px";
    }

    function setUpDialog(dialog, opener) {
        let returnTo = null;
        const img = dialog.querySelector("img");
        opener.addEventListener("click", () => {
            if (dialog.open)
                return;
            returnTo = document.activeElement;
            img.loading = "eager";
            dialog.showModal();
            place(dialog);
            dialog.focus({preventScroll: true});
        });
        // The focus goes back at once: the close event comes a task later, when the user may
        // have put it elsewhere already.
        const giveFocusBack = () => {
            const focused = document.activeElement;
            if (returnTo && document.contains(returnTo) &&
                (!focused || focused === document.body || dialog.contains(focused)))
                returnTo.focus({preventScroll: true});
            returnTo = null;
        };
        dialog.querySelector(".close-box").addEventListener("click", () => {
            dialog.close();
            giveFocusBack();
        });
        // Escape and Enter do nothing: the window has no control that takes them.
        dialog.addEventListener("cancel", (event) => event.preventDefault());
        dialog.addEventListener("keydown", (event) => {
            if (event.key === "Escape" ||
                (event.key === "Enter" && event.target === dialog))
                event.preventDefault();
        });
        dialog.addEventListener("close", giveFocusBack);
    }

    function placeOpenDialogs() {
        for (const dialog of document.querySelectorAll("dialog[open]"))
            place(dialog);
    }

    // ---- A phone's keyboard ----

    // A phone's keyboard covers the page without making it smaller: only the visual viewport
    // says how much is left in sight. The layout on a phone's side fits the drawing to that
    // height (--visible-height), as it would be at no zoom, so that pinching leaves it be.
    function visibleHeightChanged() {
        const view = visualViewport;
        root.style.setProperty("--visible-height", view.height * view.scale + "px");
        keepEditInSight();
    }

    // The focused field and the results it gives stay in sight together where they fit; where
    // they do not, the browser keeps the field in sight by itself.
    function keepEditInSight() {
        const field = document.activeElement;
        if (!fields.includes(field))
            return;
        const view = visualViewport;
        const rects = [field, byId("results")].map((element) => element.getBoundingClientRect());
        const top = Math.min(...rects.map((rect) => rect.top));
        const bottom = Math.max(...rects.map((rect) => rect.bottom));
        if (bottom - top > view.height)
            return;
        // The rectangles are the layout viewport's; the visual one lies offsetTop below its top.
        if (top < view.offsetTop)
            scrollBy(0, top - view.offsetTop);
        else if (bottom > view.offsetTop + view.height)
            scrollBy(0, bottom - view.offsetTop - view.height);
    }

    // ---- Wiring ----

    focusFirst();
    fields.forEach(setUpField);
    setUpDialog(byId("frmToppPunkt"), byId("Button1"));
    setUpDialog(byId("frmButterfly"), byId("Button2"));
    byId("btnExit").addEventListener("click", end);
    mainWindow.querySelector(".close-box").addEventListener("click", end);
    byId("restart").addEventListener("click", restart);
    addEventListener("languagechange", languageChanged);
    addEventListener("resize", placeOpenDialogs);
    addEventListener("scroll", placeOpenDialogs, {passive: true});
    if (window.visualViewport) {
        visualViewport.addEventListener("resize", placeOpenDialogs);
        visualViewport.addEventListener("resize", visibleHeightChanged);
        for (const field of fields) {
            field.addEventListener("focus", keepEditInSight);
            field.addEventListener("input", keepEditInSight);
        }
    }
    // The user's text size changed while the page is open.
    new ResizeObserver(applyTextScale).observe(textSize);

    startCore(coreResponse).then((started) => {
        core = started;
        start();
        applyTextScale();
        showMainWindow();
        placeOpenDialogs();
    }).catch((error) => {
        showMainWindow();
        // Without the core nothing typed could be filtered or read: the fields stay read-only,
        // as the page came.
        core = null;
        for (const field of fields)
            field.readOnly = true;
        byId("failed").hidden = false;
        console.error("The program's core did not start:", error);
    });

    // Once the first view is there: the detail windows' pictures, and the offline copy.
    addEventListener("load", () => {
        for (const img of document.querySelectorAll("dialog img[loading=lazy]"))
            img.loading = "eager";
        if ("serviceWorker" in navigator)
            // The worker's own script always from the server: it names the release.
            navigator.serviceWorker.register("service-worker.js", {updateViaCache: "none"})
                .catch((error) => {
                    console.error("The offline copy could not be set up:", error);
                });
    });
})();
