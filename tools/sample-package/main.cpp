// make-sample-package: the samples-and-shapes package the local cloud serves
// on a first run. Basic shapes as SVG path data and a few designs saved by
// our own document model, zipped with their list file.
//   make-sample-package <output folder>  ->  csamples.zip, csamples.version
#include "document/CraftingDocument.h"
#include "document/PathElement.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "geometry/pathops/ElementFactoryPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <nlohmann/json.hpp>
#include <zip.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Bumped whenever the package's content changes, so a running copy updates.
constexpr const char* kVersion = "1";

struct Shape {
    const char* name;
    std::vector<std::string> paths;
};

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes{
        {"Square", {"M0 0 H100 V100 H0 Z"}},
        {"Circle", {"M50 0 A50 50 0 1 1 50 100 A50 50 0 1 1 50 0 Z"}},
        {"Triangle", {"M50 0 L100 87 L0 87 Z"}},
        {"Star", {"M50 0 L61 35 L98 35 L68 57 L79 91 L50 70 L21 91 L32 57 L2 35 L39 35 Z"}},
        {"Heart", {"M50 90 C20 70 0 50 0 28 C0 12 12 0 27 0 C38 0 46 6 50 15 C54 6 62 0 73 0 C88 0 100 12 100 28 "
                   "C100 50 80 70 50 90 Z"}},
        {"Hexagon", {"M25 0 H75 L100 43 L75 87 H25 L0 43 Z"}},
        {"Ring", {"M50 0 A50 50 0 1 1 50 100 A50 50 0 1 1 50 0 Z", "M50 25 A25 25 0 1 0 50 75 A25 25 0 1 0 50 25 Z"}},
        {"Arrow", {"M0 35 H60 V10 L100 50 L60 90 V65 H0 Z"}},
    };
    return shapes;
}

struct Design {
    const char* file;
    const char* name;
    std::vector<std::pair<std::string, document::CraftingDocumentRGB>> paths;
};

const std::vector<Design>& Designs() {
    static const std::vector<Design> designs{
        {"house.kyx", "House",
         {{"M10 45 H90 V95 H10 Z", {0xe0, 0x7a, 0x5f}},
          {"M0 48 L50 5 L100 48 Z", {0x3d, 0x40, 0x5b}},
          {"M42 65 H58 V95 H42 Z", {0x81, 0xb2, 0x9a}}}},
        {"flower.kyx", "Flower",
         {{"M50 0 A15 15 0 1 1 50 30 A15 15 0 1 1 50 0 Z", {0xf2, 0xcc, 0x8f}},
          {"M80 35 A15 15 0 1 1 80 65 A15 15 0 1 1 80 35 Z", {0xf2, 0xcc, 0x8f}},
          {"M50 70 A15 15 0 1 1 50 100 A15 15 0 1 1 50 70 Z", {0xf2, 0xcc, 0x8f}},
          {"M20 35 A15 15 0 1 1 20 65 A15 15 0 1 1 20 35 Z", {0xf2, 0xcc, 0x8f}},
          {"M50 38 A12 12 0 1 1 50 62 A12 12 0 1 1 50 38 Z", {0xe0, 0x7a, 0x5f}}}},
        {"tag.kyx", "Gift tag",
         {{"M20 0 H100 V60 H20 L0 30 Z", {0xaa, 0x81, 0xac}}, {"M18 26 A4 4 0 1 1 18 34 A4 4 0 1 1 18 26 Z", {0xaa, 0x81, 0xac}}}},
    };
    return designs;
}

std::string DesignKyx(const Design& design) {
    document::CraftingDocument doc;
    doc.SetupEmptyDocument(120, 120);
    std::vector<std::unique_ptr<document::PathElement>> owned;
    std::vector<document::ICraftingDocumentElement*> elements;
    for (const auto& [data, material] : design.paths) {
        owned.push_back(geometry::ElementFactory::CreateCutPathWithSvgPathData(data, material));
        if (!owned.back())
            throw std::runtime_error(std::string("path data does not parse in ") + design.file);
        elements.push_back(owned.back().get());
    }
    doc.Insert(elements, std::nullopt);
    return document::ICraftingDocumentExtensions::SaveKYX(doc, false);
}

bool Add(zip_t* archive, const std::string& name, const std::string& bytes, std::vector<std::string>& keep) {
    keep.push_back(bytes);
    zip_source_t* source = zip_source_buffer(archive, keep.back().data(), keep.back().size(), 0);
    return source && zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) >= 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-package <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;

    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    std::vector<std::string> keep;
    keep.reserve(64); // the buffers must not move before the archive is written
    const QString zipPath = out.filePath("csamples.zip");
    QFile::remove(zipPath);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive)
        return 1;
    try {
        for (const Design& design : Designs()) {
            if (!Add(archive, design.file, DesignKyx(design), keep))
                throw std::runtime_error("cannot add a design");
            list.push_back({{"sample_filename", design.file}, {"type", 0}, {"name", design.name}});
        }
        for (const Shape& shape : Shapes())
            list.push_back({{"type", 1}, {"name", shape.name}, {"shape_paths_data", shape.paths}});
        if (!Add(archive, "shapes-samples-list.json", list.dump(2), keep))
            throw std::runtime_error("cannot add the list");
    } catch (const std::exception& e) {
        zip_discard(archive);
        std::fprintf(stderr, "make-sample-package: %s\n", e.what());
        return 1;
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return 1;
    }
    QSaveFile version(out.filePath("csamples.version"));
    if (!version.open(QIODevice::WriteOnly) || version.write(kVersion) < 0 || !version.commit())
        return 1;
    return 0;
}
