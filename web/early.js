// SPDX-License-Identifier: MIT
// The first script of the page's head: the core downloads and compiles while
// the browser reads and lays out the page.
import { compileCore } from "./core_compile.js";

globalThis.altiliCompiledCore = compileCore();
