// The page's core module as the page calls it: instantiated on its own with the page's few
// stub imports, configured from the main window's form, its texts through its buffers.
//   node test_core_module.js MODULE.wasm FORM.ui
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const test = require("node:test");

const [modulePath, formPath] = process.argv.slice(2);

// What the module may import: the memory's growth, which the page answers by viewing the
// memory afresh, and what the C library's abort and error output reach, which a working core
// never calls.
const IMPORTS = [
    "env.__call_sighandler",
    "env.emscripten_notify_memory_growth",
    "wasi_snapshot_preview1.fd_close",
    "wasi_snapshot_preview1.fd_seek",
    "wasi_snapshot_preview1.fd_write",
    "wasi_snapshot_preview1.proc_exit",
];

const FREQUENCY = 0;
const CORNER_HEIGHT = 1;

// The fields' settings and start values as the form gives them.
function formFields() {
    const form = fs.readFileSync(formPath, "utf8");
    return ["fseFrekvens", "fseHjorneHoyde"].map((name) => {
        const widget = form.match(new RegExp(`<widget [^>]*name="${name}">([\\s\\S]*?)</widget>`));
        assert.ok(widget, `no ${name} in the form`);
        const property = (key) => Number(widget[1].match(
            new RegExp(`<property name="${key}"><(?:number|double)>([^<]*)<`))[1]);
        return {
            decimalPlaces: property("decimalPlaces"), increment: property("increment"),
            minValue: property("minValue"), maxValue: property("maxValue"),
            value: property("value"),
        };
    });
}

// A fresh instance with the page's start: the separator, the fields' settings and texts.
async function startCore(separatorSetting) {
    const module = await WebAssembly.compile(fs.readFileSync(modulePath));
    const imports = {};
    for (const {module: from, name} of WebAssembly.Module.imports(module)) {
        imports[from] ??= {};
        imports[from][name] = name === "emscripten_notify_memory_growth" ? () => {} : () => {
            throw new Error(`the core called ${from}.${name}`);
        };
    }
    const instance = await WebAssembly.instantiate(module, imports);
    const core = instance.exports;
    core._initialize();

    const write = (text) => {
        const address = core.page_input(text.length);
        new Uint16Array(core.memory.buffer, address, text.length)
            .set(Array.from(text, (unit, index) => text.charCodeAt(index)));
        return text.length;
    };
    const read = (length) => new TextDecoder("ascii")
        .decode(new Uint8Array(core.memory.buffer, core.page_output(), length));
    const field = {
        read: (index, text) => core.page_field_read(index, write(text)),
        stepped: (index, steps, text) => {
            const length = core.page_field_stepped(index, steps, write(text));
            return length < 0 ? null : read(length);
        },
        typed: (index, text) => read(core.page_field_typed(index, write(text))),
        textFor: (index, value) => read(core.page_field_text_for(index, value)),
    };
    // The output up to its NUL.
    const recalc = () => {
        if (!core.page_recalc())
            return null;
        const start = core.page_output();
        return read(new Uint8Array(core.memory.buffer).indexOf(0, start) - start);
    };

    const separator = String.fromCharCode(core.page_set_separator(write(separatorSetting)));
    const texts = formFields().map((settings, index) => {
        core.page_configure_field(index, settings.decimalPlaces, settings.increment,
            settings.minValue, settings.maxValue);
        const text = field.textFor(index, settings.value);
        field.read(index, text);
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
            const {separator, texts, recalc} = await startCore(c.setting);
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
            const started = await startCore(",");
            assert.equal(c.act(started), c.text);
            assert.equal(started.recalc(), c.dimensions);
        });
    }
});

test("a field's value is clamped to its limits but not rounded", async () => {
    const {core, field} = await startCore(",");
    const cases = [["0", 1], ["75", 60], ["3,25", 3.25]];
    for (const [text, value] of cases) {
        field.read(FREQUENCY, text);
        assert.equal(core.page_field_value(FREQUENCY), value, text);
    }
});

test("values that give no dimensions leave the last ones", async () => {
    const {core, field, recalc} = await startCore(",");
    // Without limits a field holds what it reads, a negative number too.
    core.page_configure_field(CORNER_HEIGHT, 1, 0.1, 0, 0);
    field.read(CORNER_HEIGHT, "-1");
    assert.equal(recalc(), null);
    assert.equal(core.page_recalc(), 0);
});

test("bad calls change nothing and crash nothing", async (t) => {
    const {core, field, recalc} = await startCore(",");
    await t.test("a field out of range", () => {
        for (const index of [-1, 2, 1 << 30]) {
            assert.equal(core.page_field_stepped(index, 1, 0), -1);
            assert.equal(field.typed(index, "3"), "");
            assert.equal(field.textFor(index, 3), "");
            field.read(index, "7");
            core.page_configure_field(index, 1, 1, 0, 0);
        }
        assert.equal(recalc(), "13,5m\n12,5m");
    });
    await t.test("a negative length reads no text", () => {
        core.page_input(4);
        core.page_field_read(FREQUENCY, -5);
        assert.equal(core.page_field_typed(FREQUENCY, -5), 0);
        assert.equal(recalc(), "13,5m\n12,5m");
    });
    await t.test("a length beyond the buffer reads only the buffer", () => {
        const address = core.page_input(1);
        new Uint16Array(core.memory.buffer, address, 1)[0] = "7".charCodeAt(0);
        assert.equal(core.page_field_typed(FREQUENCY, 1000), 1);
    });
    await t.test("a pasted text larger than the first memory", () => {
        const pasted = "1".repeat(1 << 20);
        assert.equal(field.typed(FREQUENCY, pasted).length, pasted.length);
        field.read(FREQUENCY, "7" + ",".repeat(1 << 20));
        assert.equal(recalc(), "13,5m\n12,5m");
    });
});

test("a window centred on a span", async () => {
    const {core} = await startCore(",");
    const cases = [
        {row: "inside", args: [0, 1000, 656], start: 172},
        {row: "odd difference rounds towards the start", args: [10, 101, 50], start: 35},
        {row: "larger than the span overhangs both sides", args: [0, 400, 656], start: -128},
    ];
    for (const c of cases)
        assert.equal(core.page_centred_start(...c.args), c.start, c.row);
});

test("the windows' scale for the design's text as the browser shows it", async () => {
    const {core} = await startCore(",");
    const cases = [
        {row: "the browser's default size leaves the design", size: 12, scale: 1},
        {row: "a smaller default never shrinks it", size: 9, scale: 1},
        {row: "a default of 200 percent doubles it", size: 24, scale: 2},
        {row: "a minimum font size of 20 pixels", size: 20, scale: 20 / 12},
        {row: "no size measured leaves the design", size: NaN, scale: 1},
    ];
    for (const c of cases)
        assert.equal(core.page_text_scale(c.size), c.scale, c.row);
});
