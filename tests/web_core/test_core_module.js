// The page's core module as the page calls it: through the page's own binding (core.js), with
// its stub imports, configured from the main window's form.
//   node test_core_module.js MODULE.wasm FORM.ui

import assert from "node:assert/strict";
import fs from "node:fs";
import test from "node:test";

import {Core, imports, startCore} from "../../web/core.js";

const [modulePath, formPath] = process.argv.slice(2);

// What the module may import: the memory's growth, which the page answers by viewing the
// memory afresh, and what the C library's abort and error output reach, which a working core
// never calls.
const IMPORTS = [
    "env.emscripten_notify_memory_growth",
    "wasi_snapshot_preview1.fd_close",
    "wasi_snapshot_preview1.fd_seek",
    "wasi_snapshot_preview1.fd_write",
    "wasi_snapshot_preview1.proc_exit",
];

const FREQUENCY = "fseFrekvens";
const CORNER_HEIGHT = "fseHjorneHoyde";
// The drawing's dimension labels: six show the side length, lv the feed point's height.
const SIDE_LABELS = ["lh1", "lh2", "lh3", "l1", "l2", "l3"];
const LABELS = SIDE_LABELS.concat(["lv"]);

// The fields' settings and start values as the form gives them.
function formFields() {
    const form = fs.readFileSync(formPath, "utf8");
    return [FREQUENCY, CORNER_HEIGHT].map((name) => {
        const widget = form.match(new RegExp(`<widget [^>]*name="${name}">([\\s\\S]*?)</widget>`));
        assert.ok(widget, `no ${name} in the form`);
        const property = (key) => Number(widget[1].match(
            new RegExp(`<property name="${key}"><(?:number|double)>([^<]*)<`))[1]);
        return {
            name, decimalPlaces: property("decimalPlaces"), increment: property("increment"),
            minValue: property("minValue"), maxValue: property("maxValue"),
            value: property("value"),
        };
    });
}

// The module as a server sends it.
const moduleResponse = (type = "application/wasm") =>
    new Response(fs.readFileSync(modulePath), {headers: {"Content-Type": type}});

// A fresh instance with the page's start: the separator, the fields' settings and texts.
async function startPage(separatorSetting) {
    const core = await startCore(moduleResponse());
    const field = {
        read: (name, text) => core.field(name).read(text),
        stepped: (name, steps, text) => core.field(name).stepped(steps, text),
        typed: (name, text) => core.field(name).typed(text),
        changed: (name, inserted, text) => core.field(name).changed(text, inserted),
        textFor: (name, value) => core.field(name).textFor(value),
    };
    // The seven labels' texts as "SIDE\nFEEDPOINT", once it is clear that the six side labels
    // agree.
    const recalc = () => {
        const texts = core.recalc(LABELS);
        if (texts === null)
            return null;
        assert.deepEqual(Array.from(texts.keys()), LABELS);
        for (const label of SIDE_LABELS)
            assert.equal(texts.get(label), texts.get("lh1"), label);
        return `${texts.get("lh1")}\n${texts.get("lv")}`;
    };

    const separator = core.setSeparator(separatorSetting);
    const texts = formFields().map((settings) => {
        core.field(settings.name).configure(settings);
        const text = field.textFor(settings.name, settings.value);
        field.read(settings.name, text);
        return text;
    });
    return {core, separator, texts, field, recalc};
}

test("the module imports only what the page stubs", async () => {
    const module = await WebAssembly.compile(fs.readFileSync(modulePath));
    const names = WebAssembly.Module.imports(module).map(({module: from, name}) => `${from}.${name}`);
    assert.deepEqual(names.sort(), IMPORTS);
});

test("the start values give the start dimensions", async (t) => {
    const cases = [
        {row: "comma", setting: ",", separator: ",", texts: ["3,700", "3,0"],
            dimensions: "13,5m\n12,5m"},
        {row: "point", setting: ".", separator: ".", texts: ["3.700", "3.0"],
            dimensions: "13.5m\n12.5m"},
        {row: "Arabic decimal separator", setting: "\u066b", separator: ",",
            texts: ["3,700", "3,0"], dimensions: "13,5m\n12,5m"},
        {row: "no setting", setting: "", separator: ".", texts: ["3.700", "3.0"],
            dimensions: "13.5m\n12.5m"},
    ];
    for (const c of cases) {
        await t.test(c.row, async () => {
            const {separator, texts, recalc} = await startPage(c.setting);
            assert.equal(separator, c.separator);
            assert.deepEqual(texts, c.texts);
            assert.equal(recalc(), c.dimensions);
        });
    }
});

test("steps and typing change the fields as the page's keys do", async (t) => {
    const cases = [
        {row: "a step up writes the next value and the dimensions follow",
            act: ({field}) => field.stepped(FREQUENCY, 1, "3,700"), text: "3,800",
            dimensions: "13,1m\n12,3m"},
        {row: "a step down at the lower limit changes nothing",
            act: ({field}) => {
                field.read(CORNER_HEIGHT, "0,1");
                return field.stepped(CORNER_HEIGHT, -1, "0,1");
            },
            text: null, dimensions: "13,5m\n9,6m"},
        {row: "a typed text is read as the field's value",
            act: ({field}) => {
                field.read(FREQUENCY, "60");
                return null;
            },
            text: null, dimensions: "0,8m\n3,6m"},
        {row: "typed letters are dropped and a point types the separator",
            act: ({field}) => field.typed(FREQUENCY, "7.1 MHz"), text: "7,1",
            dimensions: "13,5m\n12,5m"},
        {row: "a text that is no number keeps the value read before it",
            act: ({field}) => {
                field.read(FREQUENCY, "-");
                return null;
            },
            text: null, dimensions: "13,5m\n12,5m"},
    ];
    for (const c of cases) {
        await t.test(c.row, async () => {
            const started = await startPage(",");
            assert.equal(c.act(started), c.text);
            assert.equal(started.recalc(), c.dimensions);
        });
    }
});

test("a field's value is clamped to its limits but not rounded", async () => {
    const {core, field} = await startPage(",");
    const cases = [["0", 1], ["75", 60], ["3,25", 3.25]];
    for (const [text, value] of cases) {
        field.read(FREQUENCY, text);
        assert.equal(core.field(FREQUENCY).value(), value, text);
    }
});

test("a text that is no number is marked as the core says, keeping the value", async (t) => {
    const TYPED = false;
    const INSERTED = true;
    // name, what happens in turn (a text typed or inserted, or the focus leaving), marked after
    const cases = [
        ["a pasted exponent at once", [[INSERTED, "1e3"]], true],
        ["a pasted number not", [[INSERTED, "7,1"]], false],
        ["a typed sign not while in the field", [[TYPED, "-"]], false],
        ["a typed sign once the focus left", [[TYPED, "-"], ["left"]], true],
        ["a digit after the marked sign not", [[TYPED, "-"], ["left"], [TYPED, "-7"]], false],
    ];
    for (const [name, steps, marked] of cases) {
        await t.test(name, async () => {
            const {core, field, recalc} = await startPage(",");
            let mark = false;
            for (const [how, text] of steps)
                mark = how === "left" ? core.field(FREQUENCY).left()
                    : field.changed(FREQUENCY, how, text);
            assert.equal(mark, marked);
            if (marked)
                assert.equal(recalc(), "13,5m\n12,5m");
            // The program's own text, a number, takes the mark away.
            assert.equal(field.read(FREQUENCY, "3,700"), false);
        });
    }
});

test("values that give no dimensions leave the last ones", async () => {
    const {core, field, recalc} = await startPage(",");
    // Without limits a field holds what it reads, a negative number too.
    core.field(CORNER_HEIGHT).configure({decimalPlaces: 1, increment: 0.1, minValue: 0,
        maxValue: 0});
    field.read(CORNER_HEIGHT, "-1");
    assert.equal(recalc(), null);
    assert.equal(core.exports.page_recalc(), 0);
    assert.equal(core.exports.page_label_text(...core.input("lv")), -1);
});

test("bad calls change nothing and crash nothing", async (t) => {
    const {core, field, recalc} = await startPage(",");
    const page = core.exports;
    await t.test("a field of no such name", () => {
        const names = ["", "fseFrekven", "fseFrekvens2", "lv", "fse\u00c5", "fseFrekvens\u0000"];
        for (const name of names) {
            assert.equal(page.page_field_stepped(...core.input(name), 1, 0), -1, name);
            assert.equal(field.typed(name, "3"), "", name);
            assert.equal(field.textFor(name, 3), "", name);
            assert.equal(field.read(name, "7"), false, name);
            assert.equal(field.changed(name, true, "1e3"), false, name);
            assert.equal(core.field(name).left(), false, name);
            assert.equal(core.field(name).value(), 0, name);
            assert.throws(() => core.field(name).configure({decimalPlaces: 1, increment: 1,
                minValue: 0, maxValue: 0}), new RegExp(`no field ${name}`), name);
        }
        assert.equal(recalc(), "13,5m\n12,5m");
    });
    await t.test("a label of no such name", () => {
        for (const name of ["", "lh", "lv1", "Label1", "fseFrekvens", "l\u0131"]) {
            assert.equal(page.page_label_text(...core.input(name)), -1, name);
            assert.throws(() => core.recalc(["lh1", name]), /no dimension label/, name);
        }
    });
    await t.test("a negative length reads no text", () => {
        const [nameLength] = core.input(FREQUENCY, "7");
        page.page_field_read(nameLength, -5);
        assert.equal(page.page_field_typed(nameLength, -5), 0);
        assert.equal(page.page_field_typed(-3, 1), 0);
        assert.equal(recalc(), "13,5m\n12,5m");
    });
    await t.test("a length beyond the buffer reads only the buffer", () => {
        const [nameLength] = core.input(FREQUENCY, "7");
        assert.equal(page.page_field_typed(nameLength, 1000), 1);
        page.page_field_read(nameLength, 1000);
        assert.equal(recalc(), "7,1m\n8,0m");
        field.read(FREQUENCY, "3,700");
    });
    await t.test("a pasted text larger than the first memory", () => {
        const pasted = "1".repeat(1 << 20);
        assert.equal(field.typed(FREQUENCY, pasted).length, pasted.length);
        field.read(FREQUENCY, "7" + ",".repeat(1 << 20));
        assert.equal(recalc(), "13,5m\n12,5m");
    });
});

test("a window centred on a span", async () => {
    const {core} = await startPage(",");
    const cases = [
        {row: "inside", args: [0, 1000, 656], start: 172},
        {row: "odd difference rounds towards the start", args: [10, 101, 50], start: 35},
        {row: "larger than the span overhangs both sides", args: [0, 400, 656], start: -128},
    ];
    for (const c of cases)
        assert.equal(core.centredStart(...c.args), c.start, c.row);
});

test("the module starts from what a server sends, or says why not", async (t) => {
    await t.test("compiled from its bytes when it comes as another type", async () => {
        const core = await startCore(moduleResponse("application/octet-stream"));
        assert.ok(core instanceof Core);
        assert.equal(core.setSeparator(","), ",");
    });
    await t.test("a missing module rejects with its status", async () => {
        await assert.rejects(startCore(new Response("", {status: 404, statusText: "Not Found"})),
            /404 Not Found/);
    });
    await t.test("bytes that are no module reject", async () => {
        await assert.rejects(startCore(new Response("<html>",
            {headers: {"Content-Type": "text/html"}})), WebAssembly.CompileError);
    });
});

test("the imports: memory growth is nothing, any other that is reached says which", () => {
    assert.equal(imports.env.emscripten_notify_memory_growth(0), undefined);
    for (const name of IMPORTS.filter((n) => n !== "env.emscripten_notify_memory_growth")) {
        const [from, call] = name.split(".");
        assert.throws(() => imports[from][call](), new RegExp(`the core called ${name}`), name);
    }
});

test("the windows' scale for the design's text as the browser shows it", async () => {
    const {core} = await startPage(",");
    const cases = [
        {row: "the browser's default size leaves the design", size: 12, scale: 1},
        {row: "a smaller default never shrinks it", size: 9, scale: 1},
        {row: "a default of 200 percent doubles it", size: 24, scale: 2},
        {row: "a minimum font size of 20 pixels", size: 20, scale: 20 / 12},
        {row: "no size measured leaves the design", size: NaN, scale: 1},
    ];
    for (const c of cases)
        assert.equal(core.textScale(c.size), c.scale, c.row);
});
