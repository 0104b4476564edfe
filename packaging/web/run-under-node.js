// Runs a program built for WebAssembly under node: Qt builds each as a module whose factory
// starts it. The program gets the arguments after its own name, and node exits with its status.
//   node --no-experimental-fetch run-under-node.js PROGRAM.js [ARGUMENTS...]
"use strict";
const path = require("path");

const [program, ...programArguments] = process.argv.slice(2);
require(path.resolve(program))({ arguments: programArguments, thisProgram: program })
    .catch((error) => {
        console.error(error);
        process.exit(1);
    });
