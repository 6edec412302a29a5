// SPDX-License-Identifier: MIT
// "Tahmin ve gerçek ödemeler" drawn in SVG from the core's picture: log
// scales across (the market's odds on the winners, 1 / q) and up (what one
// combination paid), today's estimate with its 80 % range shaded, the
// rule's lines, and each real payout as a dot, filled where it lay inside
// the range of the estimate made without its race day. Only the drawing is
// done here; every figure and label is the core's.
import { svg } from "./svg_element.js";

const HEIGHT = 300;
const CHAR = 7.2;  // a label's width per character at the picture's text size, for room and overlap

export function drawPicture(picture, legend, p, width) {
  picture.setAttribute("viewBox", `0 0 ${width} ${HEIGHT}`);
  picture.setAttribute("width", String(width));
  picture.setAttribute("height", String(HEIGHT));
  const parts = [];
  if (p.points.length === 0) {
    picture.replaceChildren();
    legend.replaceChildren();
    return;
  }
  const left = Math.max(...p.ticksY.map((tick) => tick.label.length), 1) * CHAR + 10;
  const right = width - 8, top = 10, bottom = HEIGHT - 36;
  const x = (v) => left + ((right - left) * Math.log(v / p.minX)) / Math.log(p.maxX / p.minX);
  const y = (v) => bottom - ((bottom - top) * Math.log(v / p.minY)) / Math.log(p.maxY / p.minY);

  parts.push(svg("line", { x1: left, y1: top, x2: left, y2: bottom, class: "axis" }),
    svg("line", { x1: left, y1: bottom, x2: right, y2: bottom, class: "axis" }));
  for (const tick of p.ticksY) {
    parts.push(svg("line", { x1: left - 3, y1: y(tick.value), x2: left, y2: y(tick.value), class: "axis" }),
      svg("text", { x: left - 5, y: y(tick.value) + 4, "text-anchor": "end", class: "tick" }, tick.label));
  }
  // Across, a label only where it clears the one before and the edge.
  let end = -Infinity;
  for (const tick of p.ticksX) {
    const at = x(tick.value), half = (tick.label.length * CHAR) / 2;
    parts.push(svg("line", { x1: at, y1: bottom, x2: at, y2: bottom + 3, class: "axis" }));
    if (at - half > end + 6 && at + half <= width) {
      parts.push(svg("text", { x: at, y: bottom + 16, "text-anchor": "middle", class: "tick" }, tick.label));
      end = at + half;
    }
  }
  parts.push(svg("text", { x: left, y: HEIGHT - 4, class: "axis-title" }, p.across));

  // The lines and dots, kept to the plotting area.
  const defs = svg("defs"), clip = svg("clipPath", { id: "pictureArea" }), plot = svg("g", { "clip-path": "url(#pictureArea)" });
  clip.append(svg("rect", { x: left, y: top, width: right - left, height: bottom - top }));
  defs.append(clip);
  parts.push(defs, plot);
  const band = p.lines.filter((line) => line.kind === "band");
  if (band.length === 2) {
    const [a, b] = band;
    plot.append(svg("polygon", { class: "band", points: [[a.fromX, a.fromY], [a.toX, a.toY], [b.toX, b.toY], [b.fromX, b.fromY]]
      .map(([px, py]) => `${x(px)},${y(py)}`).join(" ") }));
  }
  for (const line of p.lines.filter((l) => l.kind !== "band")) {
    plot.append(svg("line", { x1: x(line.fromX), y1: y(line.fromY), x2: x(line.toX), y2: y(line.toY),
      class: `${line.kind}${line.dashed ? " dashed" : ""}` }));
  }
  for (const point of p.points)
    plot.append(svg("circle", { cx: x(point.x), cy: y(point.real), r: 3.2, class: point.inside ? "inside" : "outside" }));
  picture.replaceChildren(...parts);

  // The keys, in the page's own flow (they wrap on a narrow screen).
  const key = (kind, name) => {
    const swatch = svg("svg", { width: 20, height: 10, viewBox: "0 0 20 10", class: "key" });
    if (kind === "inside" || kind === "outside") swatch.append(svg("circle", { cx: 10, cy: 5, r: 3.2, class: kind }));
    else if (kind === "band") swatch.append(svg("rect", { x: 0, y: 1, width: 20, height: 8, class: "band" }));
    else swatch.append(svg("line", { x1: 0, y1: 5, x2: 20, y2: 5, class: kind }));
    const item = document.createElement("li");
    item.append(swatch, ` ${name}`);
    return item;
  };
  const keys = [key("inside", p.inside), key("outside", p.outside)];
  for (const line of p.lines) {
    if (line.kind === "band") continue;
    keys.push(key(`${line.kind}${line.dashed ? " dashed" : ""}`, line.name));
    if (line.kind === "estimate" && band.length === 2) keys.push(key("band", band[0].name));
  }
  legend.replaceChildren(...keys);
}
