// Short forms of the place names longer than the 12 characters a map label holds, one FROM=TO a line, for
// tavr-mapgen --renames: node short-names.js FILE... (GeoJSON, or TopoJSON as world-atlas and us-atlas
// have it)
// Words take their postal abbreviations, from the end of the name, until it fits; a name of a city and
// its county ("Athens-Clarke County") keeps the city. A name that still does not fit has no line here:
// the list of make-maps.sh gives the short forms of the places that matter.
const fs = require("fs");

const limit = 12;
// Postal abbreviations of the words of place names: the generic words first, then the ones that say
// which of two places is meant.
const words = [
  ["Heights", "Hts"], ["Springs", "Spgs"], ["Spring", "Spg"], ["Beach", "Bch"], ["Township", "Twp"],
  ["Village", "Vlg"], ["Center", "Ctr"], ["Centre", "Ctr"], ["Junction", "Jct"], ["Falls", "Fls"],
  ["Estates", "Ests"], ["Gardens", "Gdns"], ["Garden", "Gdn"], ["Hills", "Hls"], ["Hill", "Hl"],
  ["Harbor", "Hbr"], ["Harbour", "Hbr"], ["Island", "Is"], ["Islands", "Is"], ["Creek", "Crk"],
  ["Crossing", "Xing"], ["Crossroads", "Xrds"], ["Valley", "Vly"], ["Meadows", "Mdws"], ["Ridge", "Rdg"],
  ["Station", "Sta"], ["Terrace", "Ter"], ["Shores", "Shrs"], ["Park", "Pk"], ["Lakes", "Lks"],
  ["Lake", "Lk"], ["Grove", "Grv"], ["Landing", "Lndg"], ["Mountain", "Mtn"], ["Mountains", "Mtns"],
  ["Point", "Pt"], ["Court House", "CH"], ["Courthouse", "CH"], ["Manor", "Mnr"], ["Forest", "Frst"],
  ["Woods", "Wds"], ["Acres", "Acs"], ["Square", "Sq"], ["Foothills", "FtHls"], ["Plains", "Plns"],
  ["Place", "Pl"], ["Ranch", "Rch"], ["River", "Riv"], ["Rapids", "Rpds"], ["Bluffs", "Blfs"],
  ["Quarters", "Qtrs"], ["Mills", "Mls"], ["Mill", "Ml"], ["Glen", "Gln"], ["Haven", "Hvn"],
  ["Saint", "St"], ["Sainte", "Ste"], ["Mount", "Mt"], ["Fort", "Ft"], ["Port", "Pt"],
  ["North", "N"], ["South", "S"], ["East", "E"], ["West", "W"], ["Northeast", "NE"], ["Northwest", "NW"],
  ["Southeast", "SE"], ["Southwest", "SW"], ["Upper", "Upr"], ["Lower", "Lwr"], ["Little", "Ltl"],
  ["Great", "Grt"], ["Central", "Ctrl"], ["City", "Cty"],
];

function shorten(name, place) {
  let n = name.replace(/^City of /, "").replace(/ \(balance\)$/, "");
  // A city joined to its county or a second place: the city.
  if (place && [...n].length > limit) n = n.split(/-|\//)[0].replace(/ County$/, "");
  for (const [word, short] of words) {
    if ([...n].length <= limit) break;
    n = n.replace(new RegExp(`\\b${word}\\b`, "g"), short);
  }
  return [...n].length <= limit ? n : null;
}

// The named things of a file: the features of GeoJSON, the geometries of every TopoJSON object.
function named(data) {
  if (data.type !== "Topology") return data.features || [];
  return Object.values(data.objects).flatMap((o) => o.geometries || [o]);
}

const shortForms = new Map();
for (const file of process.argv.slice(2)) {
  const data = JSON.parse(fs.readFileSync(file, "utf8"));
  for (const f of named(data)) {
    const name = f.properties && f.properties.name;
    if (typeof name !== "string" || [...name].length <= limit || shortForms.has(name)) continue;
    const short = shorten(name, data.type !== "Topology");
    if (short) shortForms.set(name, short);
  }
}
process.stdout.write([...shortForms].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
  .map(([from, to]) => `${from}=${to}\n`).join(""));
