// Turns the multiple-segment text that "gmt coast -M" writes (a ">" line before each segment, then one
// "lon lat" pair a line) into a GeoJSON collection of lines: node gmt-lines.js < IN > OUT
const lines = require("fs").readFileSync(0, "utf8").split("\n");
const features = [];
let segment = [];
const end = () => {
  if (segment.length >= 2)
    features.push({ type: "Feature", properties: {}, geometry: { type: "LineString", coordinates: segment } });
  segment = [];
};
for (const line of lines) {
  if (line.startsWith(">")) { end(); continue; }
  const [lon, lat] = line.trim().split(/\s+/).map(Number);
  if (Number.isFinite(lon) && Number.isFinite(lat)) segment.push([lon, lat]);
}
end();
process.stdout.write(JSON.stringify({ type: "FeatureCollection", features }));
