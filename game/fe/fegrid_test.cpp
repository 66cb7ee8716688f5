// Data grids: the store, row colours and heights, the column layout, the
// visible rows, linked scrolling, index checks and the cell under a point.
#include <string>
#include <vector>

#include "game/fe/fetest.h"
#include "lib/gfx/colour.h"

namespace {

struct Grid : FeTest {
    // A grid element of hr header rows, br body rows, hc header and bc
    // body columns, width w and height h; fonts in slots 0 (header) and 1.
    FELAYOUTSTRUCT *grid(int hr, int br, int hc, int bc, int w, int h, int evenodd = 1, int headerfill = 0)
    {
        std::string line = "DataGrid G,0,10,20," + std::to_string(w) + "," + std::to_string(h) + ",0," +
                           std::to_string(hr) + "," + std::to_string(hc) + "," + std::to_string(headerfill) +
                           ",0,0,90,1," + std::to_string(br) + "," + std::to_string(bc) + "," +
                           std::to_string(evenodd) + ",0,0,200," + std::to_string(evenodd) +
                           ",0,200,0,1,9,9,9,1,2,3,4,5,6,0,0,128\n";
        FELAYOUTSTRUCT *root = load(line + "END\n");
        EXPECT_NE(root, nullptr) << felayouterror;
        return root;
    }
};

TEST_F(Grid, RowFillsAndRowHeights)
{
    fontslot(0, font(16, 4)); // header font: 20 pixels
    fontslot(1, font(12, 2)); // body font: 14 pixels
    FELAYOUTSTRUCT *g = grid(2, 5, 0, 3, 300, 200);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->grid, nullptr);
    EXPECT_EQ(g->grid->nrows, 7);
    EXPECT_EQ(g->grid->ncolumns, 3);
    EXPECT_EQ(g->grid->firstrow, 2);
    FEGRID_InitAllGrids();
    EXPECT_EQ(g->grid->headerrowheight, 18);
    EXPECT_EQ(g->grid->bodyrowheight, 12);
    EXPECT_EQ(g->grid->rowheight, 18);
    // No header fill: header rows take the even and odd colours too.
    for (int r = 0; r < 7; r++)
        for (int c = 0; c < 3; c++) {
            const FEGRIDCELLSTRUCT *cell = g->grid->columns[c]->cells[r];
            EXPECT_EQ(cell->background, r % 2 == 0 ? 0xFF0000C8u : 0xFF00C800u) << r;
            EXPECT_EQ(cell->mode, 256);
            EXPECT_EQ(cell->outline, 1);
        }
    // With the header filled, header rows and columns take the header
    // colour; a reset cell takes the grid's opacity as its mode.
    g = grid(1, 3, 1, 2, 300, 200, 0, 1);
    FEGRID_InitAllGrids();
    EXPECT_EQ(g->grid->columns[0]->cells[3]->background, 0xFF00005Au);
    EXPECT_EQ(g->grid->columns[1]->cells[0]->background, 0xFF00005Au);
    EXPECT_EQ(g->grid->columns[1]->cells[2]->mode, 0);
    FEGRID_SetCellColour(g, 2, 2, 0xFF123456, 256);
    FEGRID_ResetCellColour(g, 2, 2);
    EXPECT_EQ(g->grid->columns[2]->cells[2]->mode, 0);
    FEGRID_ResetCellColour(g, 0, 2);
    EXPECT_EQ(g->grid->columns[2]->cells[0]->mode, 128);
}

// Resetting every cell at once leaves each cell as the four resets do one
// after another: blank, in the layout's colours, text colours and outline.
TEST_F(Grid, ResettingAllCellsMatchesTheSeparateResets)
{
    FELAYOUTSTRUCT *g = grid(1, 4, 1, 2, 300, 200, 1, 1);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->grid, nullptr);
    FEGRID_InitAllGrids();
    g->opacity = 96;
    g->outlineflag = 0;
    auto scribble = [&] {
        for (int r = 0; r < 5; r++)
            for (int c = 0; c < 3; c++) {
                FEGRID_SetCellText(g, r, c, "X");
                FEGRID_SetCellColour(g, r, c, 0xFF123456, 256);
                FEGRID_SetCellTextColour(g, r, c, 0xFF010203, 0xFF040506);
                FEGRID_SetCellOutline(g, r, c, 1);
            }
    };
    scribble();
    FEGRID_ClearText(g);
    FEGRID_ResetColours(g);
    FEGRID_ResetTextColours(g);
    FEGRID_ResetOutlines(g);
    std::vector<FEGRIDCELLSTRUCT> apart;
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 3; c++)
            apart.push_back(*g->grid->columns[c]->cells[r]);
    scribble();
    FEGRID_ResetCells(g);
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 3; c++) {
            const FEGRIDCELLSTRUCT &a = apart[r * 3 + c], &b = *g->grid->columns[c]->cells[r];
            EXPECT_EQ(b.text[0], 0) << r << "," << c;
            EXPECT_EQ(b.background, a.background) << r << "," << c;
            EXPECT_EQ(b.mode, a.mode) << r << "," << c;
            EXPECT_EQ(b.textcolour, a.textcolour) << r << "," << c;
            EXPECT_EQ(b.shadowcolour, a.shadowcolour) << r << "," << c;
            EXPECT_EQ(b.outline, 0) << r << "," << c;
        }
    EXPECT_NE(apart[0].background, apart[4].background); // header and body differ
}

TEST_F(Grid, ColumnLayoutSharesTheSpareWidth)
{
    fontslot(0, font(16, 4));
    fontslot(1, font(12, 2));
    FELAYOUTSTRUCT *g = grid(1, 3, 1, 3, 300, 100);
    FEGRID_InitAllGrids();
    // All fixed: the last fitted column takes the spare.
    const int widths[4] = {40, 60, 70, 80};
    for (int c = 0; c < 4; c++)
        FEGRID_SetColumnWidth(g, c, widths[c]);
    FEGRID_LayoutColumns(g);
    EXPECT_EQ(g->grid->visiblecolumns, 4);
    EXPECT_EQ(g->grid->columns[3]->drawwidth, 80 + 50);
    EXPECT_EQ(g->grid->columns[1]->drawwidth, 60);
    // Flexible body columns share it a pixel at a time, the first ones
    // getting the odd pixels.
    g->grid->columns[1]->fixed = 0;
    g->grid->columns[2]->fixed = 0;
    g->width = 301;
    FEGRID_LayoutColumns(g);
    EXPECT_EQ(g->grid->columns[1]->drawwidth, 60 + 26);
    EXPECT_EQ(g->grid->columns[2]->drawwidth, 70 + 25);
    EXPECT_EQ(g->grid->columns[3]->drawwidth, 80);
    // Only the header column is flexible: the last fitted column takes it.
    for (int c = 0; c < 4; c++)
        g->grid->columns[c]->fixed = c != 0;
    FEGRID_LayoutColumns(g);
    EXPECT_EQ(g->grid->columns[3]->drawwidth, 80 + 51);
    // The last body column fits once the first shown has moved on.
    g->width = 200;
    g->grid->firstcolumn = 2;
    FEGRID_LayoutColumns(g);
    EXPECT_EQ(g->grid->visiblecolumns, 3);
    EXPECT_EQ(FEGRID_CountFittingColumns(g, 2), 2);
}

TEST_F(Grid, TheLastBodyRowsOfATallGridAreShown)
{
    fontslot(0, font(8, 2));
    fontslot(1, font(8, 2));
    // Rows 9 pixels; 200 pixels hold 22 rows, but there are 1 + 5.
    FELAYOUTSTRUCT *g = grid(1, 5, 0, 2, 300, 200);
    FEGRID_InitAllGrids();
    EXPECT_EQ(g->grid->visiblerows, 6);
    g->grid->firstrow = 3;
    FEGRID_LayoutColumns(g);
    EXPECT_EQ(g->grid->visiblerows, 1 + 3);
}

TEST_F(Grid, ZeroRowHeightLaysOutNoRows)
{
    WINDOWSTRUCT *win = screen();
    fontslot(0, font(0, 0));
    fontslot(1, font(0, 0));
    FELAYOUTSTRUCT *g = grid(1, 5, 0, 2, 300, 200);
    FEGRID_InitAllGrids();
    EXPECT_EQ(g->grid->rowheight, 0);
    EXPECT_EQ(g->grid->visiblerows, 0);
    FEGRID_Draw(g);
    int row, column;
    EXPECT_EQ(FEGRID_CellAt(g, 20, 30, &row, &column), 0);
    FEGRID_ScrollTo(g, 1, 3);
    EXPECT_EQ(g->grid->currentrow, 4);
    EXPECT_EQ(g->grid->firstrow, 4);
    freewindow(win);
}

TEST_F(Grid, LinkedScrollBringsTheTargetIntoView)
{
    fontslot(0, font(8, 2));
    fontslot(1, font(8, 2));
    // 9-pixel rows, 45 pixels: 5 visible rows, 1 of them the header.
    FELAYOUTSTRUCT *g = grid(1, 20, 0, 2, 300, 45);
    FEGRID_InitAllGrids();
    ASSERT_EQ(g->grid->visiblerows, 5);
    FEGRID_ScrollTo(g, 1, 3); // row 4: still in view (rows 1 to 4)
    EXPECT_EQ(g->grid->firstrow, 1);
    FEGRID_ScrollTo(g, 1, 4); // row 5: the last body row shown
    EXPECT_EQ(g->grid->firstrow, 5 - 4 + 1);
    EXPECT_EQ(g->grid->currentrow, 5);
    FEGRID_ScrollTo(g, 1, 0);
    EXPECT_EQ(g->grid->firstrow, 1);
    EXPECT_EQ(g->dirty, 1);
    // Columns: 3 fit in 300 pixels of 100 each.
    g = grid(0, 2, 1, 6, 300, 45);
    FEGRID_InitAllGrids();
    for (int c = 0; c < 7; c++)
        FEGRID_SetColumnWidth(g, c, 100);
    FEGRID_LayoutColumns(g);
    ASSERT_EQ(g->grid->visiblecolumns, 3);
    FEGRID_ScrollTo(g, 0, 4); // column 5
    EXPECT_EQ(g->grid->firstcolumn, 4);
    FEGRID_ScrollTo(g, 0, 0);
    EXPECT_EQ(g->grid->firstcolumn, 1);
}

TEST_F(Grid, IndicesOutsideTheGridAreIgnored)
{
    FELAYOUTSTRUCT *g = grid(1, 3, 0, 2, 300, 45);
    FEGRID_SetCellText(g, 3, 1, "a text longer than thirty-nine characters, cut");
    EXPECT_EQ(std::string(FEGRID_GetCellText(g, 3, 1)), std::string("a text longer than thirty-nine characte"));
    const int bad[][2] = {{4, 0}, {0, 2}, {-1, 0}, {0, -1}, {100, 100}, {-5, 1000}};
    for (const auto &b : bad) {
        FEGRID_SetCellText(g, b[0], b[1], "x");
        FEGRID_SetCellColour(g, b[0], b[1], 1, 256);
        FEGRID_SetCellAlignment(g, b[0], b[1], 2);
        FEGRID_SetCellTextColour(g, b[0], b[1], 1, 2);
        FEGRID_ResetCellColour(g, b[0], b[1]);
        FEGRID_SetCellOutline(g, b[0], b[1], 1);
        FEGRID_SetRowColour(g, b[0], 1, 256);
        FEGRID_SetColumnColour(g, b[1], 1, 256);
        FEGRID_SetColumnWidth(g, b[1], 5);
        EXPECT_STREQ(FEGRID_GetCellText(g, b[0], b[1]), "");
    }
    FEGRID_SetCellText(nullptr, 0, 0, "x");
    // Counts above 100 are held to the store's limit.
    std::string line = "DataGrid H,0,0,0,9,9,0,60,0,0,0,0,0,1,70,300,0\nEND\n";
    FELAYOUTSTRUCT *h = load(line);
    ASSERT_NE(h, nullptr) << felayouterror;
    EXPECT_EQ(h->grid->nrows, 100);
    EXPECT_EQ(h->bodyrows, 40);
    EXPECT_EQ(h->grid->ncolumns, 100);
    FEGRID_SetCellText(h, 99, 99, "last");
    EXPECT_STREQ(FEGRID_GetCellText(h, 99, 99), "last");
}

TEST_F(Grid, CellUnderAPoint)
{
    fontslot(0, font(8, 2));
    fontslot(1, font(8, 2));
    FELAYOUTSTRUCT *g = grid(1, 3, 0, 2, 300, 45); // at (10, 20)
    FEGRID_InitAllGrids();
    FEGRID_SetColumnWidth(g, 0, 100);
    FEGRID_SetColumnWidth(g, 1, 100);
    FEGRID_LayoutColumns(g);
    int row = 7, column = 7;
    EXPECT_EQ(FEGRID_CellAt(g, 10, 20, &row, &column), 1);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(FEGRID_CellAt(g, 9, 20, &row, &column), 0);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(FEGRID_CellAt(g, 110, 38, &row, &column), 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(FEGRID_CellAt(g, 210, 38, &row, &column), 0); // past the last column
    EXPECT_EQ(FEGRID_CellAt(g, 50, 20 + 36, &row, &column), 0); // past the last row
}

TEST_F(Grid, AutomaticWidthsMeasureHeaderAndBodyFonts)
{
    FELAYOUTSTRUCT *g = grid(1, 2, 0, 3, 300, 45);
    FEGRID_SetCellText(g, 0, 0, "HEAD");
    FEGRID_SetCellText(g, 2, 1, "body text");
    FEGRID_SetColumnWidth(g, 2, 33);
    FEGRID_AutoColumnWidths(g);
    EXPECT_EQ(g->grid->columns[0]->width, textpixels("HEAD") + 9);
    EXPECT_EQ(g->grid->columns[1]->width, textpixels("body text") + 9);
    EXPECT_EQ(g->grid->columns[2]->width, 33);
}

} // namespace

namespace {

// A text wider than its column is printed whole: every background is drawn
// before any text, so the next column's fill does not paint over it.
TEST_F(Grid, AWideTextIsPrintedOverTheNextColumnsFill)
{
    WINDOWSTRUCT *win = screen();
    fontslot(0, font(8, 2));
    fontslot(1, font(8, 2));
    FELAYOUTSTRUCT *g = grid(0, 1, 0, 2, 40, 40, 0);
    FEGRID_InitAllGrids();
    FEGRID_SetColumnWidth(g, 0, 20);
    FEGRID_SetColumnWidth(g, 1, 20);
    FEGRID_SetCellText(g, 0, 0, "AAAAAAAA");
    FEGRID_SetCellTextColour(g, 0, 0, 0xFFFFFFFF, 0xFF000000);
    FEGRID_SetCellColour(g, 0, 0, 0xFF0000FF, 256);
    FEGRID_SetCellColour(g, 0, 1, 0xFF0000FF, 256);
    FEGRID_Draw(g);
    const uint32_t white = rgbcolour(0xFFFFFFFF), blue = rgbcolour(0xFF0000FF);
    // Column 1 spans x 30..49 (the element starts at x 10).
    int text = 0, fill = 0;
    for (int y = g->y; y < g->y + g->grid->rowheight; y++)
        for (int x = 30; x < 50; x++) {
            text += readpixel(x, y) == white;
            fill += readpixel(x, y) == blue;
        }
    EXPECT_GT(text, 0) << "the text's overflow was painted over";
    EXPECT_GT(fill, 0);
    freewindow(win);
}

} // namespace
