// Debian's Firefox ESR driven over WebDriver BiDi by puppeteer-core, for browser_session.py:
// it reads one command a line on standard input, as JSON {"command": NAME, "arguments": [...]},
// and answers each with one line {"value": ...} or {"error": "..."}. Firefox runs on the X
// display in DISPLAY, as a desktop's Firefox does, with its own windowing and input.
//   node firefox_bidi.js WIDTH HEIGHT LANGUAGE PROFILE_DIR [PREFS]
// PREFS is a JSON object of further settings, as the user's settings page sets them.
"use strict";

const fs = require("fs");
const readline = require("readline");
const puppeteer = require("puppeteer-core");

const [width, height] = process.argv.slice(2, 4).map(Number);
const [language, profile] = process.argv.slice(4, 6);
const prefs = JSON.parse(process.argv[6] || "{}");
// For the browser's start and each navigation: a busy machine is slow.
const timeout = 120000;

async function start() {
    const browser = await puppeteer.launch({
        browser: "firefox",
        executablePath: "/usr/bin/firefox-esr",
        headless: false,
        userDataDir: profile,
        extraPrefsFirefox: {"intl.accept_languages": language, ...prefs},
        timeout,
    });
    const [page] = await browser.pages();
    page.setDefaultTimeout(timeout);
    await page.setViewport({width, height});
    const console = [];
    page.on("console", (message) => console.push(message.type() + " " + message.text()));
    return {browser, page, console};
}

// Keys as browser_session.py names them: "Tab", "7", or a chord "Control+a".
async function pressKeys(page, keys) {
    for (const key of keys) {
        const chord = key.length > 1 && key.includes("+") ? key.split("+") : [key];
        for (const part of chord)
            await page.keyboard.down(part);
        for (const part of chord.reverse())
            await page.keyboard.up(part);
    }
}

const commands = {
    get: ({page}, url) => page.goto(url).then(() => null),
    refresh: ({page}) => page.reload().then(() => null),
    // The script is a function's body, with its arguments in `arguments`, as in WebDriver;
    // evaluated as the driver's own text, which the page's security policy does not forbid.
    execute_script: ({page}, script, ...values) =>
        page.evaluate("(function () {\n" + script + "\n}).apply(null, " +
            JSON.stringify(values) + ")"),
    save_screenshot: ({page}, path) =>
        page.screenshot().then((png) => { fs.writeFileSync(path, png); return true; }),
    press_keys: ({page}, keys) => pressKeys(page, keys).then(() => null),
    click_at: ({page}, x, y) => page.mouse.click(x, y).then(() => null),
    press_at: async ({page}, x, y) => { await page.mouse.move(x, y); await page.mouse.down(); return null; },
    release: ({page}) => page.mouse.up().then(() => null),
    // The page printed to PDF on paper WIDTH by HEIGHT cm with WebDriver's margins of 1 cm and
    // no backgrounds, as base64.
    print_pdf: ({page}, width, height) =>
        page.pdf({width: width + "cm", height: height + "cm",
                  margin: {top: "1cm", right: "1cm", bottom: "1cm", left: "1cm"}})
            .then((pdf) => Buffer.from(pdf).toString("base64")),
    console_messages: (session) => session.console.splice(0),
    quit: ({browser}) => browser.close().then(() => null),
};

async function main() {
    const session = await start();
    const answer = (reply) => process.stdout.write(JSON.stringify(reply) + "\n");
    answer({value: "started"});
    for await (const line of readline.createInterface({input: process.stdin})) {
        const {command, arguments: values} = JSON.parse(line);
        try {
            answer({value: await commands[command](session, ...values)});
        } catch (error) {
            answer({error: String(error && error.stack || error)});
        }
        if (command === "quit")
            break;
    }
}

main().catch((error) => {
    process.stdout.write(JSON.stringify({error: String(error && error.stack || error)}) + "\n");
    process.exit(1);
});
