// Starts the program in the page. The program's script is loaded by the page itself, so that
// the page's security policy can forbid evaluating text as code.
"use strict";

(function () {
    const page = window.butterflyPage;
    const canvas = document.getElementById("screen");

    // A canvas of its own: the program's gets the WebGL context that Qt asks for.
    const webgl = document.createElement("canvas").getContext("webgl");
    if (typeof WebAssembly !== "object" || !webgl) {
        page.show("failed", "Denne nettleseren kan ikke kjøre programmet: den mangler " +
            (typeof WebAssembly !== "object" ? "WebAssembly." : "WebGL."));
        return;
    }
    page.show("loading");

    // The settings become the program's module, which the page's controls call.
    const program = {
        qtContainerElements: [canvas],
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onRuntimeInitialized: () => page.show("running"),
        onAbort: (reason) => page.show("failed", "Programmet stoppet med en feil: " + reason),
    };
    page.attach(program);
    createQtAppInstance(program)
        .catch((error) => page.show("failed", "Programmet kunne ikke lastes: " + error));

    // Kept for use without a network after the first visit.
    if ("serviceWorker" in navigator && location.protocol !== "file:")
        navigator.serviceWorker.register("service-worker.js").catch(() => {});
})();
