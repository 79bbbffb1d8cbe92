/*
 * Lays pictures out in a labelled grid, twelve to a row, and saves each grid as a PNG.
 * DrawContactSheet builds lists of file and label pairs and passes them to DrawPage, which makes
 * one image per list. The model list comes from the catalogue's counts, so a picture that can't be
 * loaded still takes its cell. The later lists come from Present, which looks in the folder and
 * keeps only the files it finds.
 */
#include "content/models/ContactSheet.h"

#include <cairo.h>
#include <string>
#include <vector>

#include "content/Generator.h"
#include "content/models/CairoPng.h"
#include "content/models/Catalogue.h"
#include "engine/core/Log.h"

namespace tp::content {
namespace {

struct Item {
    std::filesystem::path file;
    std::string label;
};

constexpr int kCell = 132, kLabel = 20, kColumns = 12;

bool DrawPage(const std::vector<Item>& items, const std::string& title, const std::filesystem::path& out) {
    // Rounds up so that a part-filled last row gets its full height: 13 items give (13 + 11) / 12
    // = 2 rows, and a page 40 + 2 * 152 = 344 pixels high.
    const int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    const int width = kColumns * kCell, height = 40 + rows * (kCell + kLabel);
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0.93, 0.95, 0.97);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_set_font_size(cr, 20);
    cairo_move_to(cr, 12, 28);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, 13);
    for (size_t i = 0; i < items.size(); ++i) {
        const double x = static_cast<double>(i % kColumns) * kCell, y = 40.0 + static_cast<double>(i / kColumns) * (kCell + kLabel);
        cairo_surface_t* picture = cairo_image_surface_create_from_png(items[i].file.c_str());
        if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
            const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
            // The longer side fills the cell less a margin of 4 pixels all round: a 256 x 128
            // picture is scaled by 124 / 256 and drawn 124 x 62. The inner max keeps the divisor
            // at 1 or more.
            const double s = (kCell - 8.0) / std::max(std::max(w, h), 1);
            cairo_save(cr);
            cairo_translate(cr, x + 4, y + 4);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            // Cairo returns an error surface rather than null for a file it can't load, so the
            // status decides, and the red box marks the gap above its label.
            cairo_set_source_rgb(cr, 0.85, 0.2, 0.2);
            cairo_rectangle(cr, x + 8, y + 8, kCell - 16, kCell - 16);
            cairo_stroke(cr);
        }
        cairo_surface_destroy(picture);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        cairo_move_to(cr, x + 6, y + kCell + 12);
        cairo_show_text(cr, items[i].label.c_str());
    }
    cairo_destroy(cr);
    cairo_surface_flush(page);
    const bool ok = WriteIfChanged(out, CairoPng(page));
    cairo_surface_destroy(page);
    if (!ok) Log::Error("contact sheet: cannot write ", out.string());
    return ok;
}

std::vector<Item> Present(const std::filesystem::path& dir, const std::string& folder, const std::string& suffix, int count,
                          const std::string& prefix = "") {
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        // The number stands between prefix and suffix: the suffix "Ad" gives ads/0Ad.png. A
        // missing number is passed over without ending the search, so gaps are allowed.
        const auto file = dir / folder / (prefix + std::to_string(i) + suffix + ".png");
        if (std::filesystem::exists(file)) items.push_back({file, folder + "/" + prefix + std::to_string(i) + suffix});
    }
    return items;
}

}  // namespace

bool DrawContactSheet(const std::filesystem::path& assetDir, const std::filesystem::path& out) {
    std::vector<Item> models;
    for (size_t c = 0; c < kModelCounts.size(); ++c)
        for (int m = 0; m < kModelCounts[c]; ++m)
            models.push_back({assetDir / "Images" / std::to_string(c) / (std::to_string(m) + ".png"),
                              std::to_string(c) + "/" + std::to_string(m)});
    bool ok = DrawPage(models, "Toys: Images/c/m", out);
    std::vector<std::pair<std::string, std::vector<Item>>> pages;
    pages.push_back({"Stickers", Present(assetDir, "Stickers", "", 64)});
    std::vector<Item> icons = Present(assetDir, "Category", "", 9);
    for (auto& i : Present(assetDir, "PuzzleIcons", "", 9)) icons.push_back(i);
    for (auto& i : Present(assetDir, "ads", "Ad", 40)) icons.push_back(i);
    pages.push_back({"Icons", icons});
    int number = 2;
    for (const auto& [title, items] : pages) {
        // An empty list uses up no number: without stickers the icons go to sheet-2.png when out
        // is sheet.png.
        if (items.empty()) continue;
        auto path = out;
        path.replace_filename(out.stem().string() + "-" + std::to_string(number++) + out.extension().string());
        // DrawPage stands before ok so that a page is still drawn after an earlier one has failed.
        ok = DrawPage(items, title, path) && ok;
    }
    return ok;
}

}  // namespace tp::content
