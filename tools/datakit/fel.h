// The data kit's layout writer: ".fel" texts from a list of element lines,
// checked against the rules the front end's layouts keep.
#ifndef TOOLS_DATAKIT_FEL_H
#define TOOLS_DATAKIT_FEL_H

#include <string>
#include <vector>

// One element line: its depth (leading spaces), keyword and fields in the
// kind's order. A colour is one field "red,green,blue".
struct KITFELSTRUCT {
    int depth;
    std::string keyword;
    std::vector<std::string> fields;
};

// The layout text: CR LF lines, one space per level, fields after the
// keyword separated by commas (texts escaped), "END" last. Empty, with the
// reason in *error, when a line breaks a rule: an unknown keyword, a name
// over 15 characters, a file over 16, a picture id over 4, a text over 80,
// any field over 83, too many fields, a child more than one level deeper
// than its parent, a "Button" without exactly its four state pictures
// BTN_NORMAL, BTN_PRESSED, BTN_HIGHLIGHT and BTN_DISABLE, a scroll bar
// without its arrows (SB_UP and SB_DOWN, or SB_LEFT and SB_RIGHT), SB_BAR
// and SB_SLIDER, an overlay not at depth 0 after the screen's subtree, or
// a first line that is not a "Screen" at depth 0.
std::string KIT_FelText(const std::vector<KITFELSTRUCT> &lines, std::string *error);

// A layout under construction, element by element (helpers of the screen
// manifests). Positions are screen pixels; colours "r,g,b".
struct KITFELBUILDER {
    std::vector<KITFELSTRUCT> lines;
    void add(int depth, const char *keyword, std::vector<std::string> fields);
    void loadshape(int depth, const char *stem);
    void loadfont(int depth, const char *file, int shading);
    void shape(int depth, const char *name, int x, int y, int w, int h, int slot, const char *id, int style = 1,
               int state = 0, int slide = 0, int opacity = 256);
    void shapelist(int depth, const char *name, int x, int y, int w, int h, int slot, int index, int count);
    void text(int depth, const char *name, int x, int y, int w, int h, int font, const std::string &text,
              int alignment, const char *colour, int selectable = 0, int editable = 0, int outline = 0,
              const char *outlinecolour = "0,0,0", int state = 0);
    void rect(int depth, const char *name, int x, int y, int w, int h, const char *colour, int opacity,
              int outlinerows, int outlinecolumns, const char *outlinecolour, int state = 0);
    // A Button with its four state pictures from the given slot (the set's
    // three letters and "n", "p", "h", "d": "btnn" ...), and a label Text
    // after it.
    void button(int depth, const char *name, int x, int y, int w, int h, int slot, int font, const char *label,
                int slide = 0, int state = 0, const char *set = "btn");
    // The same Button for one that is shown and hidden in play: its label
    // is a child of each state picture, so that it goes with the button
    // (a label beside the button would stay behind when it is hidden, or be
    // covered by the next button of a cycle drawn in its place).
    void switchedbutton(int depth, const char *name, int x, int y, int w, int h, int slot, int font,
                        const char *label, int state, const char *set);
    // A vertical or horizontal scroll bar with its arrows, bar and slider.
    void scrollbar(int depth, const char *name, int x, int y, int w, int h, int positions, const char *linked,
                   int vertical, int slot);
};

#endif
