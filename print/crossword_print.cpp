#include "print/crossword_print.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "grid/crossword.h"

namespace tav {

namespace {

// Sizes are in points (1/72 inch), cairo's unit on paper.
struct PageSize {
  double width;
  double height;
};

PageSize SizeOf(Paper paper) {
  return paper == Paper::A4 ? PageSize{595.276, 841.890} : PageSize{612, 792};
}

constexpr double kMargin = 50;                      // about 18 mm round the page
constexpr double kColumnGap = 22;                   // between the Across and Down columns
constexpr double kLargestSquare = 26;               // a square of the clue page's grid
constexpr double kSolutionSquare = 30;              // a square of the solution's grid
constexpr double kNumberWidth = 18;                 // the column of a clue's number
constexpr double kClueGap = 3;                      // between two clues
constexpr double kClueSize = 9.5;                   // the type of the clues
constexpr double kThinLine = 0.6;                   // between squares
constexpr double kFrameLine = 1.6;                  // round the grid
constexpr double kSvgPageGap = 24;                  // between the pages of an SVG
constexpr const char* kBlankClue = "____________";  // where a clue is not written yet
constexpr const char* kLeftToRightMark = "\xE2\x80\x8E";

template <typename T, void (*Free)(T*)>
struct Freed {
  void operator()(T* p) const { Free(p); }
};
void UnrefObject(PangoLayout* layout) {
  g_object_unref(layout);
}
using LayoutPtr = std::unique_ptr<PangoLayout, Freed<PangoLayout, UnrefObject>>;
using FontPtr =
    std::unique_ptr<PangoFontDescription, Freed<PangoFontDescription, pango_font_description_free>>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, Freed<cairo_surface_t, cairo_surface_destroy>>;
using CairoPtr = std::unique_ptr<cairo_t, Freed<cairo_t, cairo_destroy>>;

struct Type {
  double size;
  PangoWeight weight = PANGO_WEIGHT_NORMAL;
  PangoStyle style = PANGO_STYLE_NORMAL;
};

// A paragraph of `text` in the print font, wrapped at `width` when it is
// positive.
LayoutPtr TextLayout(cairo_t* cr, const std::string& text, Type type, double width = 0,
                     PangoAlignment alignment = PANGO_ALIGN_LEFT) {
  LayoutPtr layout(pango_cairo_create_layout(cr));
  FontPtr font(pango_font_description_new());
  pango_font_description_set_family(font.get(), kPrintFont);
  pango_font_description_set_weight(font.get(), type.weight);
  pango_font_description_set_style(font.get(), type.style);
  pango_font_description_set_absolute_size(font.get(), type.size * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font.get());
  if (width > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout.get(), alignment);
  // Every paragraph runs left to right, as the page does: a clue in Hebrew
  // or Arabic is still written right to left within it, beside its number.
  pango_layout_set_auto_dir(layout.get(), FALSE);
  pango_context_set_base_dir(pango_layout_get_context(layout.get()), PANGO_DIRECTION_LTR);
  pango_layout_context_changed(layout.get());
  const std::string shown = CleanText(text);
  pango_layout_set_text(layout.get(), shown.c_str(), static_cast<int>(shown.size()));
  return layout;
}

double HeightOf(PangoLayout* layout) {
  int width = 0;
  int height = 0;
  pango_layout_get_size(layout, &width, &height);
  return static_cast<double>(height) / PANGO_SCALE;
}

void ShowAt(cairo_t* cr, PangoLayout* layout, double x, double y) {
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
}

// The pages drawn so far: each recorded, to be played onto a PDF at the end,
// or drawn straight onto one tall sheet, one below the other (cairo's SVG
// surface keeps what it is given of a recorded page until the end of the
// process, so an SVG is drawn twice instead: recorded to count its pages,
// then on the sheet of that height).
class Pages {
 public:
  explicit Pages(PageSize size) : size_(size) {}
  Pages(PageSize size, cairo_surface_t* sheet) : size_(size), sheet_(sheet) {}
  cairo_t* Page(size_t index) {
    while (pages_.size() <= index) pages_.push_back(sheet_ ? SheetPage() : RecordedPage());
    return pages_[index].cr.get();
  }
  size_t Count() const { return pages_.size(); }
  PageSize Size() const { return size_; }
  // Plays recorded page `index` onto `cr` at its origin.
  void PaintPage(size_t index, cairo_t* cr) const {
    cairo_set_source_surface(cr, pages_[index].surface.get(), 0, 0);
    cairo_paint(cr);
  }

 private:
  struct Drawn {
    SurfacePtr surface;  // the recording, none on a sheet
    CairoPtr cr;
  };
  Drawn RecordedPage() const {
    const cairo_rectangle_t extents{0, 0, size_.width, size_.height};
    SurfacePtr surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    CairoPtr cr(cairo_create(surface.get()));
    return {std::move(surface), std::move(cr)};
  }
  // The next page of the sheet, white, with its top-left corner as origin.
  Drawn SheetPage() const {
    CairoPtr cr(cairo_create(sheet_));
    cairo_translate(cr.get(), 0, static_cast<double>(pages_.size()) * (size_.height + kSvgPageGap));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_rectangle(cr.get(), 0, 0, size_.width, size_.height);
    cairo_fill(cr.get());
    return {nullptr, std::move(cr)};
  }
  PageSize size_;
  cairo_surface_t* sheet_ = nullptr;
  std::vector<Drawn> pages_;
};

// A place on the pages: a page and the height on it.
struct Place {
  size_t page = 0;
  double y = kMargin;
};

// The grid with `square` points a side, its top-left corner at (left, top):
// black squares, the numbers and, for the solution, the letters.
void DrawGrid(cairo_t* cr, const Crossword& crossword, double left, double top, double square,
              bool withLetters) {
  const BoardShape& shape = crossword.shape;
  const std::vector<int> numbers = SquareNumbers(shape);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kThinLine);
  for (int y = 1; y <= shape.height; ++y) {
    for (int x = 1; x <= shape.width; ++x) {
      const double sx = left + (x - 1) * square;
      const double sy = top + (y - 1) * square;
      cairo_rectangle(cr, sx, sy, square, square);
      if (shape.Black({x, y})) {
        cairo_fill(cr);
        continue;
      }
      cairo_stroke(cr);
      if (const int number = numbers[shape.Index({x, y})]; number > 0) {
        const LayoutPtr label = TextLayout(cr, std::to_string(number), {square * 0.27});
        ShowAt(cr, label.get(), sx + square * 0.06, sy + square * 0.02);
      }
      const char letter = LetterAt(crossword, {x, y});
      if (withLetters && letter != kUnknownLetter) {
        const LayoutPtr shown =
            TextLayout(cr, std::string(1, letter), {square * 0.55}, square, PANGO_ALIGN_CENTER);
        ShowAt(cr, shown.get(), sx, sy + square - HeightOf(shown.get()) - square * 0.02);
      }
    }
  }
  cairo_set_line_width(cr, kFrameLine);
  cairo_rectangle(cr, left, top, shape.width * square, shape.height * square);
  cairo_stroke(cr);
}

// The title, author and copyright centred at the top of the page; the height
// below them.
double DrawHeading(cairo_t* cr, const CrosswordText& text, PageSize size) {
  double y = kMargin;
  const double width = size.width - 2 * kMargin;
  const struct {
    const std::string& text;
    Type type;
  } lines[] = {{text.title, {18, PANGO_WEIGHT_BOLD}},
               {text.author, {11.5}},
               {text.copyright, {8.5, PANGO_WEIGHT_NORMAL, PANGO_STYLE_ITALIC}}};
  for (const auto& line : lines) {
    if (line.text.empty()) continue;
    const LayoutPtr layout = TextLayout(cr, line.text, line.type, width, PANGO_ALIGN_CENTER);
    ShowAt(cr, layout.get(), kMargin, y);
    y += HeightOf(layout.get()) + 3;
  }
  return y == kMargin ? y : y + 10;
}

// One column of clues, Across or Down, from `start`, running on to the same
// column of the next page when the page is full. Returns where it ended.
Place DrawClueColumn(Pages& pages, const std::vector<CrosswordEntry>& entries, Direction direction,
                     double left, double width, Place start) {
  Place at = start;
  const double bottom = pages.Size().height - kMargin;
  const auto fit = [&](double height) {
    if (at.y + height > bottom && at.y > kMargin) at = Place{at.page + 1, kMargin};
  };
  cairo_t* cr = pages.Page(at.page);
  const LayoutPtr heading = TextLayout(cr, direction == Direction::Across ? "Across" : "Down",
                                       {12, PANGO_WEIGHT_BOLD}, width);
  fit(HeightOf(heading.get()) + 20);
  ShowAt(pages.Page(at.page), heading.get(), left, at.y);
  at.y += HeightOf(heading.get()) + 4;
  const double textLeft = left + kNumberWidth + 5;
  const double textWidth = width - kNumberWidth - 5;
  for (const CrosswordEntry& entry : entries) {
    if (entry.slot.direction != direction) continue;
    const std::string clue = entry.clue.empty() ? kBlankClue : entry.clue;
    // A left-to-right mark keeps the enumeration after a clue written right
    // to left, where the reader of the column looks for it.
    const LayoutPtr text =
        TextLayout(cr, clue + kLeftToRightMark + " (" + std::to_string(entry.slot.length) + ")",
                   {kClueSize}, textWidth);
    const LayoutPtr number =
        TextLayout(cr, std::to_string(entry.number), {kClueSize, PANGO_WEIGHT_BOLD}, kNumberWidth,
                   PANGO_ALIGN_RIGHT);
    fit(HeightOf(text.get()));
    cr = pages.Page(at.page);
    ShowAt(cr, number.get(), left, at.y);
    ShowAt(cr, text.get(), textLeft, at.y);
    at.y += HeightOf(text.get()) + kClueGap;
  }
  return at;
}

// The notes across the page below whichever column ended lower.
void DrawNotes(Pages& pages, const std::string& notes, Place after) {
  if (notes.empty()) return;
  const PageSize size = pages.Size();
  const LayoutPtr layout =
      TextLayout(pages.Page(after.page), notes, {9, PANGO_WEIGHT_NORMAL, PANGO_STYLE_ITALIC},
                 size.width - 2 * kMargin);
  Place at{after.page, after.y + 10};
  if (at.y + HeightOf(layout.get()) > size.height - kMargin) at = Place{at.page + 1, kMargin};
  ShowAt(pages.Page(at.page), layout.get(), kMargin, at.y);
}

// The solution's page: a heading and the grid with its letters.
void DrawSolution(Pages& pages, const Crossword& crossword) {
  const PageSize size = pages.Size();
  cairo_t* cr = pages.Page(pages.Count());
  const std::string heading =
      crossword.text.title.empty() ? "Solution" : "Solution: " + crossword.text.title;
  const LayoutPtr layout = TextLayout(cr, heading, {14, PANGO_WEIGHT_BOLD},
                                      size.width - 2 * kMargin, PANGO_ALIGN_CENTER);
  ShowAt(cr, layout.get(), kMargin, kMargin);
  const BoardShape& shape = crossword.shape;
  const double square =
      std::min(kSolutionSquare, (size.width - 2 * kMargin) / std::max(shape.width, 1));
  const double left = (size.width - square * shape.width) / 2;
  DrawGrid(cr, crossword, left, kMargin + HeightOf(layout.get()) + 16, square, true);
}

void DrawCrossword(Pages& pages, const Crossword& crossword) {
  const PageSize size = pages.Size();
  cairo_t* cr = pages.Page(0);
  double y = DrawHeading(cr, crossword.text, size);
  const BoardShape& shape = crossword.shape;
  const double square =
      std::min({kLargestSquare, (size.width - 2 * kMargin) / std::max(shape.width, 1),
                (size.height - 2 * kMargin) * 0.45 / std::max(shape.height, 1)});
  DrawGrid(cr, crossword, (size.width - square * shape.width) / 2, y, square, false);
  y += square * shape.height + 20;

  const std::vector<CrosswordEntry> entries = CrosswordEntries(crossword);
  const double width = (size.width - 2 * kMargin - kColumnGap) / 2;
  const Place across =
      DrawClueColumn(pages, entries, Direction::Across, kMargin, width, Place{0, y});
  const Place down = DrawClueColumn(pages, entries, Direction::Down, kMargin + width + kColumnGap,
                                    width, Place{0, y});
  const bool acrossLower =
      across.page > down.page || (across.page == down.page && across.y > down.y);
  DrawNotes(pages, crossword.text.notes, acrossLower ? across : down);
  DrawSolution(pages, crossword);
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The recorded pages as a PDF, one page each, with the title and author in
// the document's information.
void WritePdf(const Pages& pages, const CrosswordText& text, std::string& bytes) {
  const PageSize size = pages.Size();
  SurfacePtr pdf(
      cairo_pdf_surface_create_for_stream(AppendToString, &bytes, size.width, size.height));
  const std::string title = CleanText(text.title);
  const std::string author = CleanText(text.author);
  if (!title.empty())
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  if (!author.empty()) {
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_AUTHOR, author.c_str());
  }
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATOR,
                                 "TAVORINE " TAVORINE_VERSION);
  CairoPtr cr(cairo_create(pdf.get()));
  for (size_t page = 0; page < pages.Count(); ++page) {
    pages.PaintPage(page, cr.get());
    cairo_show_page(cr.get());
  }
  cr.reset();
  cairo_surface_finish(pdf.get());
  if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) bytes.clear();
}

// The pages one below the other on white, grey between them.
void WriteSvg(const Crossword& crossword, PageSize size, std::string& bytes) {
  Pages counted(size);
  DrawCrossword(counted, crossword);
  const double count = static_cast<double>(counted.Count());
  const double height = count * size.height + (count - 1) * kSvgPageGap;
  SurfacePtr svg(cairo_svg_surface_create_for_stream(AppendToString, &bytes, size.width, height));
  {
    CairoPtr cr(cairo_create(svg.get()));
    cairo_set_source_rgb(cr.get(), 0.8, 0.8, 0.8);
    cairo_paint(cr.get());
  }
  {
    Pages sheet(size, svg.get());
    DrawCrossword(sheet, crossword);
  }
  cairo_surface_finish(svg.get());
  if (cairo_surface_status(svg.get()) != CAIRO_STATUS_SUCCESS) bytes.clear();
}

}  // namespace

Printing PrintCrossword(const Crossword& crossword, PrintFormat format, Paper paper) {
  Printing printing;
  if (format == PrintFormat::Pdf) {
    Pages pages(SizeOf(paper));
    DrawCrossword(pages, crossword);
    WritePdf(pages, crossword.text, printing.bytes);
  } else {
    WriteSvg(crossword, SizeOf(paper), printing.bytes);
  }
  if (printing.bytes.empty()) printing.problem = "cairo could not draw the pages";
  return printing;
}

}  // namespace tav
