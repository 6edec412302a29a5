// SPDX-License-Identifier: MIT
// "Gerçek sonuçlar", opened on demand below the horse tables: an official
// result file added by opening it, pasting it or dropping it on the page,
// what it took or what was wrong said in lines (never a dialog), the added
// files listed, each removable, and "Tahmin ve gerçek ödemeler", the
// picture of how close the estimate comes, drawn in SVG in a region of its
// own (it scrolls there on a phone) with the same figures as a table.
import { element } from "./leg_card.js";
import { drawPicture } from "./payout_picture_svg.js";

const part = (id) => document.getElementById(id);

export class RealResultsView {
  // results: the RealResults kept and learned from; pools: each pool's caption.
  constructor({ texts, results, core, separator, pools }) {
    Object.assign(this, { texts, results, core, separator, pools });
    this.toggle = part("realResultsToggle");
    this.body = part("realResultsBody");
    this.toggle.onclick = () => this.open(this.toggle.getAttribute("aria-expanded") !== "true");
    // Opened before the core came, it is made now.
    if (this.toggle.getAttribute("aria-expanded") === "true") this.open(true);
    // A file dropped anywhere on the page is added.
    document.addEventListener("dragover", (event) => {
      if (event.dataTransfer?.types.includes("Files")) event.preventDefault();
    });
    document.addEventListener("drop", (event) => {
      if (!event.dataTransfer?.files.length) return;
      event.preventDefault();
      this.open(true);
      this.addFiles([...event.dataTransfer.files]);
    });
  }

  open(opened) {
    this.toggle.setAttribute("aria-expanded", String(opened));
    this.body.hidden = !opened;
    if (opened && !this.built) this.build();
    if (opened) this.refresh();
  }

  build() {
    this.built = true;
    const t = this.texts;
    this.file = element("input", { type: "file", id: "resultFile", accept: ".csv,.txt,text/csv,text/plain", multiple: true,
      className: "file-input", tabIndex: -1, "aria-hidden": "true" });
    this.file.addEventListener("change", () => {
      this.addFiles([...this.file.files]);
      this.file.value = "";
    });
    const openFile = element("button", { type: "button", id: "openResultFile", textContent: t.openFile });
    openFile.addEventListener("click", () => this.file.click());
    this.pasted = element("textarea", { id: "pastedResults", rows: 4, spellcheck: false, autocomplete: "off" });
    const addPasted = element("button", { type: "button", id: "addPasted", textContent: t.addPasted });
    addPasted.addEventListener("click", () => {
      const text = this.pasted.value;
      if (text === "") return;
      this.say(this.results.add(new TextEncoder().encode(text), t.pastedSource));
      this.pasted.value = "";
    });
    this.status = element("div", { id: "resultsStatus", role: "status" });
    this.list = element("ul", { id: "addedResults", "aria-labelledby": "addedResultsTitle" });
    this.poolChooser = element("select", { id: "picturePool", autocomplete: "off" },
      ...this.pools.map((caption, i) => new Option(caption, String(i))));
    this.poolChooser.addEventListener("change", () => this.showPicture());
    this.summary = element("p", { id: "pictureSummary" });
    this.svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
    this.svg.setAttribute("aria-hidden", "true");
    this.svg.setAttribute("focusable", "false");
    this.svg.setAttribute("class", "payout-picture");
    this.legend = element("ul", { className: "picture-legend", "aria-hidden": "true" });
    this.table = element("table", { id: "pictureTable" }, element("caption", { id: "pictureTableCaption" }),
      element("thead", {}, element("tr")), element("tbody"));
    this.body.append(
      element("p", { textContent: t.intro }), element("p", { className: "note", textContent: t.dropHint }),
      element("div", { className: "result-buttons" }, openFile, this.file),
      element("label", { htmlFor: "pastedResults", className: "caption", textContent: t.pasted }), this.pasted,
      element("div", { className: "result-buttons" }, addPasted), this.status,
      element("h3", { id: "addedResultsTitle", textContent: t.added }), this.list,
      element("h3", { id: "pictureTitle" }),
      element("div", { className: "picture-pool" },
        element("label", { htmlFor: "picturePool", className: "caption", textContent: t.picturePool }), this.poolChooser),
      this.summary,
      element("div", { className: "picture-wrap", id: "pictureRegion", role: "region", tabIndex: 0 },
        this.svg, this.legend),
      element("div", { className: "table-wrap", id: "pictureTableRegion", role: "region", "aria-labelledby": "pictureTableCaption",
        tabIndex: 0 }, this.table));
    // Drawn again to the width it is given.
    this.width = 0;
    new ResizeObserver(() => {
      if (this.picture && this.svg.parentElement.clientWidth !== this.width) this.draw();
    }).observe(this.body);
  }

  // Each file read and added in turn; the lines of all of them said together.
  async addFiles(files) {
    const lines = [];
    for (const file of files) {
      // A file that cannot be read is read as empty: the core says what it is not.
      const bytes = await file.arrayBuffer().then((buffer) => new Uint8Array(buffer), () => new Uint8Array());
      lines.push(...this.results.add(bytes, file.name));
    }
    this.say(lines);
  }

  say(lines) {
    this.status.replaceChildren(...lines.map((line) => element("p", { textContent: line })));
  }

  // After a file is added or removed, here or in another tab.
  refresh() {
    if (!this.built || this.body.hidden) return;
    const t = this.texts;
    const files = this.results.files;
    this.list.replaceChildren(...(files.length ? files.map((file, i) => {
      const remove = element("button", { type: "button", id: `removeResult${i}`, className: "remove", textContent: t.removeOne,
        "aria-label": `${t.removeOne}: ${file.summary}` });
      remove.addEventListener("click", () => {
        const next = this.list.children[i + 1] ?? this.list.children[i - 1];
        const nextIndex = next ? [...this.list.children].indexOf(next) : -1;
        this.say([this.results.remove(i)]);
        // The focus goes on to the next file's button, or the file button once none is left.
        const buttons = this.list.querySelectorAll("button.remove");
        (buttons[Math.min(nextIndex, buttons.length - 1)] ?? part("openResultFile")).focus();
      });
      return element("li", {}, element("span", { textContent: file.summary }), " ", remove);
    }) : [element("li", { className: "note", textContent: t.nothingAdded })]));
    this.showPicture();
  }

  showPicture() {
    this.results.withPools();
    this.picture = this.core.picture(Number(this.poolChooser.value), this.separator);
    const p = this.picture;
    part("pictureTitle").textContent = p.title;
    part("pictureRegion").setAttribute("aria-label", `${p.title}, ${this.texts.drawing}`);
    part("pictureTableCaption").textContent = p.title;
    this.summary.textContent = p.summary;
    this.table.tHead.rows[0].replaceChildren(...p.columns.map((column) => element("th", { scope: "col", textContent: column })));
    this.table.tBodies[0].replaceChildren(...p.points.map(({ row }) => element("tr", {},
      element("th", { scope: "row", textContent: row[0] }), ...row.slice(1).map((text, i) =>
        element("td", { textContent: text, className: i >= 1 ? "value" : "" })))));
    this.draw();
  }

  draw() {
    this.width = this.svg.parentElement.clientWidth;
    drawPicture(this.svg, this.legend, this.picture, Math.max(this.width, 520));
  }
}
