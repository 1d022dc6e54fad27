/*
 * Parses the text into a JSON tree and turns it into lines to draw and named features to label.
 * Plain GeoJSON is walked recursively, and each geometry appends straight to the result. A
 * Topology first has its arcs decoded into absolute positions; its geometries then only refer to
 * arcs by number, so the reader notes which geometry uses which arc and writes the lines at the
 * end, once the counts are complete. Geometries without a name still give lines but no feature.
 * Bad data ends in a std::runtime_error on both paths.
 */
#include "GeoInput.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace tavr::mapgen {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// Longitude comes first, then latitude; further numbers, such as a height, are ignored.
Point pointOf(const json& position) {
    if (!position.is_array() || position.size() < 2 || !position[0].is_number() || !position[1].is_number())
        fail("a position is not a pair of numbers");
    return {position[0].get<double>(), position[1].get<double>()};
}

Line lineOf(const json& positions) {
    if (!positions.is_array()) fail("a line is not a list of positions");
    Line line;
    for (const json& p : positions) line.push_back(pointOf(p));
    return line;
}

GeoFeature featureOf(const json& properties, const std::string& nameKey) {
    GeoFeature f;
    // Null or missing properties give an unnamed feature, which adds no label. A name that is not
    // a string is likewise left empty.
    if (!properties.is_object()) return f;
    if (properties.contains(nameKey) && properties[nameKey].is_string()) f.name = properties[nameKey];
    if (properties.contains("population") && properties["population"].is_number())
        f.population = properties["population"];
    return f;
}

// --- GeoJSON ---------------------------------------------------------------------------------------

void addGeometry(const json& g, GeoFeature f, GeoData& out) {
    if (!g.is_object() || !g.contains("type")) return;  // a feature without geometry
    const std::string type = g["type"].is_string() ? g["type"].get<std::string>() : "";
    // Missing coordinates become null. pointOf and lineOf reject that, while the loops over a null
    // value simply run zero times.
    const json& c = g.contains("coordinates") ? g["coordinates"] : json();
    std::vector<Line> lines, outlines;
    if (type == "Point") {
        f.point = pointOf(c);
        if (!f.name.empty()) out.features.push_back(f);
        return;
    } else if (type == "LineString") {
        lines.push_back(lineOf(c));
    } else if (type == "MultiLineString" || type == "Polygon") {
        for (const json& l : c) lines.push_back(lineOf(l));
        // The first ring is the outer boundary. Holes are drawn as lines too but are kept out of
        // the outlines.
        if (type == "Polygon" && !lines.empty()) outlines.push_back(lines.front());
    } else if (type == "MultiPolygon") {
        for (const json& polygon : c) {
            for (const json& l : polygon) lines.push_back(lineOf(l));
            if (!polygon.empty()) outlines.push_back(lineOf(polygon[0]));
        }
    } else if (type == "GeometryCollection" && g.contains("geometries")) {
        // Each part gets its own copy of the name and population, so a named collection of two
        // polygons yields two features.
        for (const json& part : g["geometries"]) addGeometry(part, f, out);
        return;
    } else if (type != "MultiPoint") {
        fail("unknown geometry type \"" + type + "\"");
    }
    for (Line& l : lines) out.lines.push_back({std::move(l), 1});
    if (!outlines.empty() && !f.name.empty()) {
        f.outlines = std::move(outlines);
        out.features.push_back(std::move(f));
    }
}

void readGeoJson(const json& doc, const std::string& nameKey, GeoData& out) {
    const std::string type = doc.contains("type") && doc["type"].is_string() ? doc["type"].get<std::string>() : "";
    if (type == "FeatureCollection") {
        if (!doc.contains("features") || !doc["features"].is_array()) fail("a FeatureCollection without features");
        for (const json& f : doc["features"]) readGeoJson(f, nameKey, out);
    } else if (type == "Feature") {
        addGeometry(doc.contains("geometry") ? doc["geometry"] : json(),
                    featureOf(doc.contains("properties") ? doc["properties"] : json(), nameKey), out);
    } else {
        // A bare geometry has no properties, so it can add lines but never a feature.
        addGeometry(doc, GeoFeature{}, out);
    }
}

// --- TopoJSON --------------------------------------------------------------------------------------

struct Topology {
    // Absolute positions, with differences and scaling already resolved by topologyOf.
    std::vector<Line> arcs;
    double scale[2] = {1, 1}, translate[2] = {0, 0};
    bool quantized = false;
};

Topology topologyOf(const json& doc) {
    Topology t;
    if (doc.contains("transform")) {
        const json& tr = doc["transform"];
        for (int i = 0; i < 2; ++i) {
            // at() throws a JSON exception on a missing or short entry, which readGeoData turns
            // into its own error.
            t.scale[i] = tr.at("scale").at(i).get<double>();
            t.translate[i] = tr.at("translate").at(i).get<double>();
        }
        t.quantized = true;
    }
    if (!doc.contains("arcs") || !doc["arcs"].is_array()) fail("a Topology without arcs");
    for (const json& arc : doc["arcs"]) {
        Line line;
        // The running sum restarts for each arc. With scale 0.5 and translate 10, x values 4 and 2
        // add up to 4 and 6 and become 12 and 13.
        double x = 0, y = 0;
        for (const json& p : arc) {
            const Point q = pointOf(p);
            if (t.quantized) {
                x += q.lon;  // positions are differences from the one before
                y += q.lat;
                line.push_back({x * t.scale[0] + t.translate[0], y * t.scale[1] + t.translate[1]});
            } else {
                line.push_back(q);
            }
        }
        t.arcs.push_back(std::move(line));
    }
    return t;
}

// Keeps references to the topology, the name key and the output, so these must outlive it. Call
// geometry for each wanted object, then finish once.
class TopoReader {
public:
    TopoReader(const Topology& t, const std::string& nameKey, GeoData& out) : t_(t), nameKey_(nameKey), out_(out) {}

    void geometry(const json& g, int feature) {
        const std::string type = g.contains("type") && g["type"].is_string() ? g["type"].get<std::string>() : "";
        GeoFeature f = featureOf(g.contains("properties") ? g["properties"] : json(), nameKey_);
        const json& arcs = g.contains("arcs") ? g["arcs"] : json();
        if (type == "GeometryCollection") {
            // Each part gets a number of its own, so a border shared by two parts counts as two
            // areas. The collection's own number goes unused, which does no harm as only distinct
            // numbers matter.
            for (const json& part : g.at("geometries")) geometry(part, nextFeature_++);
            return;
        } else if (type == "Point") {
            const Point q = pointOf(g.at("coordinates"));
            // A point is scaled like an arc position but is not a difference, so nothing is
            // summed.
            f.point = t_.quantized ? Point{q.lon * t_.scale[0] + t_.translate[0], q.lat * t_.scale[1] + t_.translate[1]} : q;
            if (!f.name.empty()) out_.features.push_back(f);
            return;
        } else if (type == "LineString") {
            use(arcs, feature);
        } else if (type == "MultiLineString" || type == "Polygon") {
            for (const json& ring : arcs) use(ring, feature);
            if (type == "Polygon" && !arcs.empty()) f.outlines.push_back(ring(arcs[0]));
        } else if (type == "MultiPolygon") {
            for (const json& polygon : arcs) {
                // All polygons of one MultiPolygon share a feature number, so an arc between two
                // of them counts as one area.
                for (const json& r : polygon) use(r, feature);
                if (!polygon.empty()) f.outlines.push_back(ring(polygon[0]));
            }
        }
        if (!f.outlines.empty() && !f.name.empty()) out_.features.push_back(std::move(f));
    }

    // Every arc once, counted by the number of geometries that use it.
    void finish() {
        // Arcs that no visited geometry uses are left out, so choosing one object also limits the
        // lines.
        for (const auto& [arc, users] : users_) out_.lines.push_back({t_.arcs[arc], static_cast<int>(users.size())});
    }
    int nextFeature_ = 0;

private:
    size_t arcIndex(const json& i) const {
        if (!i.is_number_integer()) fail("an arc reference is not a whole number");
        const long long v = i.get<long long>();
        // A negative reference means the arc runs backwards, and its complement is the index: -1
        // is arc 0, -3 is arc 2.
        const long long index = v < 0 ? ~v : v;
        if (index >= static_cast<long long>(t_.arcs.size())) fail("an arc reference is out of range");
        return static_cast<size_t>(index);
    }
    void use(const json& list, int feature) {
        if (!list.is_array()) fail("a list of arcs is not a list");
        for (const json& i : list) users_[arcIndex(i)].insert(feature);
    }
    // Joins arcs into one line. Each arc starts where the one before ended, so its first point is
    // dropped: A B C and C D A give A B C D A.
    Line ring(const json& list) const {
        Line line;
        for (const json& i : list) {
            Line arc = t_.arcs[arcIndex(i)];
            if (i.get<long long>() < 0) std::reverse(arc.begin(), arc.end());
            line.insert(line.end(), arc.begin() + (line.empty() ? 0 : 1), arc.end());
        }
        return line;
    }

    const Topology& t_;
    const std::string& nameKey_;
    GeoData& out_;
    // Arc index to the numbers of the features using it; a set, so repeated use by one feature
    // counts once.
    std::map<size_t, std::set<int>> users_;
};

}  // namespace

GeoData readGeoData(const std::string& text, const std::string& object, const std::string& nameKey) {
    // With exceptions off, a parse error gives a discarded value, which allows a plain message
    // here.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) fail("not valid JSON (cut short?)");
    if (!doc.is_object()) fail("not a JSON object");
    GeoData out;
    try {
        if (doc.contains("type") && doc["type"] == "Topology") {
            const Topology t = topologyOf(doc);
            TopoReader reader(t, nameKey, out);
            if (!doc.contains("objects") || !doc["objects"].is_object()) fail("a Topology without objects");
            bool found = false;
            for (const auto& [name, g] : doc["objects"].items()) {
                if (!object.empty() && name != object) continue;
                found = true;
                reader.geometry(g, reader.nextFeature_++);
            }
            // Also reached when no object was named but the topology's object list is empty.
            if (!found) fail("no object \"" + object + "\" in the topology");
            reader.finish();
        } else {
            if (!object.empty()) fail("\"#" + object + "\" names an object, but this is not a TopoJSON file");
            readGeoJson(doc, nameKey, out);
        }
    } catch (const json::exception& e) {
        // Only the JSON library's exceptions are reworded here; the runtime_error from fail is not
        // one of them and passes through unchanged.
        fail(std::string("malformed data: ") + e.what());
    }
    return out;
}

}  // namespace tavr::mapgen
