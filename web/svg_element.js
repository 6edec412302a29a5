// SPDX-License-Identifier: MIT
// An SVG element with its attributes and text, for the page's drawings.
const SVG = "http://www.w3.org/2000/svg";

export const svg = (tag, attributes = {}, text) => {
  const made = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
  if (text !== undefined) made.textContent = text;
  return made;
};
