// The program's core (butterfly-antenna.wasm) as the page and its tests call it: the main
// window's fields by their object names, and the dimension labels' texts by theirs. This is
// the one place that knows the module's functions and memory: texts go in as UTF-16 code units
// through the buffer page_input() gives (a name first, then the text), and come out as ASCII at
// page_output().

// What the core imports is reached only by its memory growing (for a long pasted text), which
// needs nothing here since every view of the memory is made afresh, and by its C library's
// abort and error paths (writing to a file, ending the process), which a working core never
// takes: reaching one is a fault, and says which.
export const imports = new Proxy({}, {
    get: (modules, from) => new Proxy({}, {
        get: (functions, name) => name === "emscripten_notify_memory_growth" ? () => {} : () => {
            throw new Error(`the core called ${String(from)}.${String(name)}`);
        },
    }),
});

const wasmType = "application/wasm";

// Instantiates the core from its response (fetch("butterfly-antenna.wasm"), or a promise of
// it); rejects with the reason when the module cannot be had or does not start.
export async function startCore(response) {
    const wasm = await response;
    if (!wasm.ok)
        throw new Error(`${wasm.url || "the core"}: ${wasm.status} ${wasm.statusText}`);
    const type = (wasm.headers.get("Content-Type") || "").split(";")[0].trim().toLowerCase();
    // Compiled as it arrives; a server that sends another type gets it compiled from its bytes.
    const {instance} = type === wasmType
        ? await WebAssembly.instantiateStreaming(wasm, imports)
        : await WebAssembly.instantiate(await wasm.arrayBuffer(), imports);
    instance.exports._initialize();
    return new Core(instance.exports);
}

const ascii = new TextDecoder();

export class Core {
    constructor(exports) {
        this.exports = exports;
    }

    // Writes the texts one after the other for the core; returns their lengths in code units.
    input(...texts) {
        const total = texts.reduce((sum, text) => sum + text.length, 0);
        // The memory may grow for the buffer: viewed only after it is made.
        const address = this.exports.page_input(total);
        const units = new Uint16Array(this.exports.memory.buffer, address, total);
        let at = 0;
        for (const text of texts) {
            for (let i = 0; i < text.length; i++)
                units[at++] = text.charCodeAt(i);
        }
        return texts.map((text) => text.length);
    }

    // The output's first `length` bytes; decoded in one go, however long (a pasted text's kept
    // characters).
    output(length) {
        return ascii.decode(new Uint8Array(this.exports.memory.buffer,
            this.exports.page_output(), length));
    }

    // The browser language's decimal symbol (Intl's, "" for none): the separator both fields and
    // the dimensions take. Each field then reads its text again.
    setSeparator(symbol) {
        return String.fromCharCode(this.exports.page_set_separator(...this.input(symbol)));
    }

    // The number field of that object name.
    field(name) {
        const core = this;
        const exports = this.exports;
        return {
            // Its settings as the form gives them; an error for a name that is no field's.
            configure({decimalPlaces, increment, minValue, maxValue}) {
                const [nameLength] = core.input(name);
                if (!exports.page_configure_field(nameLength, decimalPlaces, increment, minValue,
                    maxValue))
                    throw new Error(`the core has no field ${name}`);
            },
            // The text the program writes for a value.
            textFor(value) {
                const [nameLength] = core.input(name);
                return core.output(exports.page_field_text_for(nameLength, value));
            },
            // The field reads its text anew (a text the program wrote, a new separator); each of
            // these three says whether the field now marks its text as no number.
            read(text) {
                return exports.page_field_read(...core.input(name, text)) === 1;
            },
            // The user changed the text: pasted or dropped (`inserted`), or typed, deleted, cut
            // or undone.
            changed(text, inserted) {
                const [nameLength, textLength] = core.input(name, text);
                return exports.page_field_changed(nameLength, inserted ? 1 : 0, textLength) === 1;
            },
            // The focus has left the field.
            left() {
                const [nameLength] = core.input(name);
                return exports.page_field_left(nameLength) === 1;
            },
            value() {
                const [nameLength] = core.input(name);
                return exports.page_field_value(nameLength);
            },
            // The text a step from `text` writes, which the field has read; null when the step
            // changes nothing.
            stepped(steps, text) {
                const [nameLength, textLength] = core.input(name, text);
                const length = exports.page_field_stepped(nameLength, steps, textLength);
                return length < 0 ? null : core.output(length);
            },
            // Of typed text, what the field keeps.
            typed(text) {
                return core.output(exports.page_field_typed(...core.input(name, text)));
            },
        };
    }

    // The texts of the named dimension labels for both fields' values, as a Map; null when the
    // values give no dimensions and every label keeps what it shows. An error for a name that is
    // no label's.
    recalc(labelNames) {
        if (!this.exports.page_recalc())
            return null;
        return new Map(labelNames.map((name) => {
            const length = this.exports.page_label_text(...this.input(name));
            if (length < 0)
                throw new Error(`the core has no dimension label ${name}`);
            return [name, this.output(length)];
        }));
    }

    // Where a window of `length` starts, centred on a span, in whole pixels.
    centredStart(outerStart, outerLength, length) {
        return this.exports.page_centred_start(outerStart, outerLength, length);
    }

    // How much larger than designed the windows are for the design's text shown at
    // `textPixelSize` CSS pixels.
    textScale(textPixelSize) {
        return this.exports.page_text_scale(textPixelSize);
    }
}
