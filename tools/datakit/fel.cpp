// The ".fel" writer and its checks.
#include "tools/datakit/fel.h"

#include <cstring>
#include <map>

// Field kinds in line order: n name, f file, p picture id, t text,
// i number, c colour.
static const std::map<std::string, std::string> fieldkinds = {
    {"Screen", "niiiiii"},
    {"Overlay", "niiiiiii"},
    {"Group", "niiiiiii"},
    {"Button", "niiiiiii"},
    {"Shape", "niiiiiipiiii"},
    {"HorzSB", "niiiiiiini"},
    {"VertSB", "niiiiiiini"},
    {"Rect", "niiiiiiciiiciii"},
    {"ShapeList", "niiiiiiiiiii"},
    {"DataGrid", "niiiii" "iiiic" "iiiic" "ic" "ic" "cc" "iii"},
    {"FixedGrid", "niiiiiiiiicicii"},
    {"Row", "niiiiicic"},
    {"Text", "niiiiiiii" "ticiciii"},
    {"LoadShape", "f"},
    {"LoadFont", "fi"},
};

// Accepts one optional minus and then at least one digit from 0 to 9, so "-12" and "007" pass
// while "+5", "1.5" and " 3" don't. Only the form is tested here, not the size of the number.
static bool isnumber(const std::string &s)
{
    size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    // Catches the empty string (i is 0, size 0) and a lone "-" (i is 1, size 1), which would
    // otherwise skip the loop and count as numbers.
    if (i >= s.size())
        return false;
    for (; i < s.size(); i++)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// Refuses the characters that would break up a line or need an escape, because written() puts
// names and file stems out unchanged. An empty string passes.
static bool isword(const std::string &s)
{
    return s.find_first_of(":, \\\r\n") == std::string::npos;
}

static bool iscolour(const std::string &s)
{
    // Without a first comma, b takes npos as well, so the single test below covers both "5" and
    // "5,6". A third comma, as in "1,2,3,4", is refused there too, and an empty part, as in
    // "1,,3", fails in isnumber().
    size_t a = s.find(','), b = a == std::string::npos ? a : s.find(',', a + 1);
    if (b == std::string::npos || s.find(',', b + 1) != std::string::npos)
        return false;
    return isnumber(s.substr(0, a)) && isnumber(s.substr(a + 1, b - a - 1)) && isnumber(s.substr(b + 1));
}

// The field as written: texts with their commas and backslashes escaped.
static std::string written(const std::string &s, char kind)
{
    // Only texts are escaped. The commas of a colour have to stay bare, since they separate its
    // three numbers in the line, and the checks for the other kinds refuse commas and backslashes
    // outright.
    if (kind != 't')
        return s;
    std::string out;
    for (char c : s) {
        // Each comma or backslash grows the field by one character: the 8 characters of A, B\n C
        // (with a real backslash) become the 10 of A\, B\\n C.
        if (c == ',' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

static bool fail(std::string *error, size_t line, const std::string &why)
{
    if (error != nullptr)
        *error = "line " + std::to_string(line + 1) + ": " + why;
    return false;
}

// Checks one line by itself, field by field, and stops at the first bad one. Fewer fields than the
// kinds string has are accepted; only a surplus is refused, which also keeps the index into that
// string in range.
static bool checkfields(const KITFELSTRUCT &l, size_t n, std::string *error)
{
    auto kinds = fieldkinds.find(l.keyword);
    if (kinds == fieldkinds.end())
        return fail(error, n, "unknown keyword " + l.keyword);
    // Kinds with a colour use three numbers for it in the line; the kinds
    // string counts it once.
    if (l.fields.size() > kinds->second.size())
        return fail(error, n, "too many fields for " + l.keyword);
    for (size_t i = 0; i < l.fields.size(); i++) {
        const std::string &f = l.fields[i];
        char kind = kinds->second[i];
        // The 83 limit applies to the escaped form and comes before the check by kind. Fifty
        // commas are within the 80 characters of a text but are written as 100, so they fail here;
        // 81 plain letters get past this and fail as a bad text.
        std::string w = written(f, kind);
        if (w.size() > 83)
            return fail(error, n, "field longer than 83 characters");
        switch (kind) {
        case 'n':
            if (f.size() > 15 || !isword(f))
                return fail(error, n, "bad name \"" + f + "\"");
            break;
        case 'f': {
            // 11 characters and the 4 of ".fsh" make 15, the same limit that a file name given in
            // full has.
            size_t limit = l.keyword == "LoadShape" ? 11 : 15; // ".fsh" is added to shape stems
            if (f.size() > limit || !isword(f))
                return fail(error, n, "bad file name \"" + f + "\"");
            break;
        }
        case 'p':
            // Unlike a name, a picture id may contain a space.
            if (f.size() > 4 || f.find_first_of(":,\\\r\n") != std::string::npos)
                return fail(error, n, "bad picture id \"" + f + "\"");
            break;
        case 't':
            // Commas, colons and backslashes are allowed in a text; a line break isn't, as it
            // would end the element's line early. The 80 characters are counted before escaping.
            if (f.size() > 80 || f.find_first_of("\r\n") != std::string::npos)
                return fail(error, n, "bad text \"" + f + "\"");
            break;
        case 'i':
            if (!isnumber(f))
                return fail(error, n, "bad number \"" + f + "\"");
            break;
        case 'c':
            if (!iscolour(f))
                return fail(error, n, "bad colour \"" + f + "\"");
            break;
        }
    }
    return true;
}

// The children of line i: the lines one level deeper up to the next line
// at its depth or shallower.
static std::vector<size_t> children(const std::vector<KITFELSTRUCT> &lines, size_t i)
{
    std::vector<size_t> out;
    // Deeper descendants are passed over without ending the search. With depths 1, 2, 3, 2, 1 and
    // i at the first line, the result is the second and fourth lines, and the last one stops the
    // loop.
    for (size_t j = i + 1; j < lines.size() && lines[j].depth > lines[i].depth; j++)
        if (lines[j].depth == lines[i].depth + 1)
            out.push_back(j);
    return out;
}

// Guards against a line without fields, because checkstructure() runs before the fields are
// checked and checkfields() accepts such a line too.
static std::string name(const KITFELSTRUCT &l)
{
    return l.fields.empty() ? std::string() : l.fields[0];
}

// Looks only at depths, keywords and names, in one pass over the whole list. Keywords may still be
// unknown and fields malformed at this point.
static bool checkstructure(const std::vector<KITFELSTRUCT> &lines, std::string *error)
{
    if (lines.empty() || lines[0].keyword != "Screen" || lines[0].depth != 0)
        return fail(error, 0, "the first line must be a Screen at depth 0");
    bool screenclosed = false;
    for (size_t i = 0; i < lines.size(); i++) {
        const KITFELSTRUCT &l = lines[i];
        // Depth may fall by several levels at once but rise by only one: 0, 1, 2, 0 passes and 0,
        // 2 doesn't. Refusing negative depths also matters to KIT_FelText(), which uses the depth
        // as a count of spaces.
        if (i > 0 && (l.depth < 0 || l.depth > lines[i - 1].depth + 1))
            return fail(error, i, "more than one level deeper than the line before");
        // The first later line at depth 0 ends the screen's subtree. The flag is set before the
        // overlay test below, so that the first overlay already finds it true.
        if (i > 0 && l.depth == 0) {
            screenclosed = true;
            if (l.keyword != "Overlay")
                return fail(error, i, "only overlays follow the screen at depth 0");
        }
        if (l.keyword == "Overlay" && (l.depth != 0 || !screenclosed))
            return fail(error, i, "an overlay stands at depth 0 after the screen's subtree");
        // A second Screen at depth 0 has already failed above as something other than an overlay;
        // this catches one nested deeper.
        if (l.keyword == "Screen" && i > 0)
            return fail(error, i, "a second Screen");
        // Direct children only, so the labels that switchedbutton() hangs below the state pictures
        // don't count against a button's four.
        std::vector<size_t> kids = children(lines, i);
        if (l.keyword == "Button") {
            static const char *const states[4] = {"BTN_NORMAL", "BTN_PRESSED", "BTN_HIGHLIGHT", "BTN_DISABLE"};
            if (kids.size() != 4)
                return fail(error, i, "button " + name(l) + " needs exactly four state pictures");
            // The count is tested first, so kids[k] exists for each k. The order counts as well as
            // the names: the same four pictures with two swapped are refused.
            for (int k = 0; k < 4; k++)
                if (name(lines[kids[k]]) != states[k] || lines[kids[k]].keyword != "Shape")
                    return fail(error, i, "button " + name(l) + " state " + std::to_string(k) + " must be Shape " +
                                              states[k]);
        }
        if (l.keyword == "HorzSB" || l.keyword == "VertSB") {
            bool vertical = l.keyword == "VertSB";
            const char *need[4] = {vertical ? "SB_UP" : "SB_LEFT", vertical ? "SB_DOWN" : "SB_RIGHT", "SB_BAR",
                                   "SB_SLIDER"};
            // Unlike a button's pictures, the parts may come in any order and among other
            // children, and only their names are compared, not their keywords.
            for (const char *n : need) {
                bool found = false;
                for (size_t k : kids)
                    found |= name(lines[k]) == n;
                if (!found)
                    return fail(error, i, "scroll bar " + name(l) + " has no " + n);
            }
        }
    }
    return true;
}

// Structure is checked for the whole list first, then each line's fields just before it is
// written. Any failure discards the text built so far. A good text has at least its heading and
// "END", so an empty result can only mean failure; *error is left alone on success.
std::string KIT_FelText(const std::vector<KITFELSTRUCT> &lines, std::string *error)
{
    if (!checkstructure(lines, error))
        return std::string();
    std::string text = "# Loftball layout, written by the data kit\r\n";
    for (size_t i = 0; i < lines.size(); i++) {
        const KITFELSTRUCT &l = lines[i];
        // Has to come before the lookup: it proves that the keyword is known, so at() can't throw,
        // and that there is a kind for each field.
        if (!checkfields(l, i, error))
            return std::string();
        const std::string &kinds = fieldkinds.at(l.keyword);
        std::string line(l.depth, ' ');
        line += l.keyword;
        // A space goes before the first field and a comma before the others: a Rect at depth 1
        // with the fields R and 0 becomes " Rect R,0". A colour is one field here but reads as
        // three numbers in the line.
        for (size_t f = 0; f < l.fields.size(); f++)
            line += (f == 0 ? " " : ",") + written(l.fields[f], kinds[f]);
        text += line + "\r\n";
    }
    return text + "END\r\n";
}

// ---------------------------------------------------------------------------

static std::string num(int v) { return std::to_string(v); }

// Nothing is checked while building; a bad line is only found when the list goes to KIT_FelText().
// The other helpers end here, so the order of calls is the order of lines.
void KITFELBUILDER::add(int depth, const char *keyword, std::vector<std::string> fields)
{
    lines.push_back({depth, keyword, std::move(fields)});
}

void KITFELBUILDER::loadshape(int depth, const char *stem) { add(depth, "LoadShape", {stem}); }

void KITFELBUILDER::loadfont(int depth, const char *file, int shading) { add(depth, "LoadFont", {file, num(shading)}); }

// The line has the state right after the name, not where the parameter stands. The id is therefore
// fields[7], and position and size are fields[2] to fields[5].
void KITFELBUILDER::shape(int depth, const char *n, int x, int y, int w, int h, int slot, const char *id, int style,
                          int state, int slide, int opacity)
{
    add(depth, "Shape",
        {n, num(state), num(x), num(y), num(w), num(h), num(slot), id, num(style), "0", num(slide), num(opacity)});
}

void KITFELBUILDER::shapelist(int depth, const char *n, int x, int y, int w, int h, int slot, int index, int count)
{
    add(depth, "ShapeList", {n, num(index), num(x), num(y), num(w), num(h), num(slot), num(count), "1", "0", "0", "256"});
}

void KITFELBUILDER::text(int depth, const char *n, int x, int y, int w, int h, int font, const std::string &t,
                         int alignment, const char *colour, int selectable, int editable, int outline,
                         const char *outlinecolour, int state)
{
    add(depth, "Text",
        {n, num(state), num(x), num(y), num(w), num(h), "0", "0", num(font), t, num(alignment), colour, num(outline),
         outlinecolour, num(selectable), "0", num(editable)});
}

void KITFELBUILDER::rect(int depth, const char *n, int x, int y, int w, int h, const char *colour, int opacity,
                         int outlinerows, int outlinecolumns, const char *outlinecolour, int state)
{
    // Either count alone turns the outline on. The flag before the colour is derived in the same
    // way from opacity, so opacity 0 with 2 outline rows gives 0 there and 1 for the outline.
    int outline = outlinerows > 0 || outlinecolumns > 0;
    add(depth, "Rect",
        {n, num(state), num(x), num(y), num(w), num(h), opacity > 0 ? "1" : "0", colour, num(outline),
         num(outlinerows), num(outlinecolumns), outlinecolour, "0", "0", num(opacity)});
}

// The label goes at the button's own depth, after the pictures: as a child it would be a fifth
// one, and checkstructure() demands exactly four.
void KITFELBUILDER::button(int depth, const char *n, int x, int y, int w, int h, int slot, int font,
                           const char *label, int slide, int state, const char *set)
{
    // At most three letters are taken, so that with the look's letter the id stays within the
    // limit of 4.
    std::string pictures(set, strnlen(set, 3));
    add(depth, "Button", {n, num(state), num(x), num(y), num(w), num(h), "1", num(slide)});
    // Only the normal picture shows at first; the framework switches them.
    shape(depth + 1, "BTN_NORMAL", x, y, w, h, slot, (pictures + "n").c_str(), 1, 0);
    shape(depth + 1, "BTN_PRESSED", x, y, w, h, slot, (pictures + "p").c_str(), 1, -1);
    shape(depth + 1, "BTN_HIGHLIGHT", x, y, w, h, slot, (pictures + "h").c_str(), 1, -1);
    shape(depth + 1, "BTN_DISABLE", x, y, w, h, slot, (pictures + "d").c_str(), 1, -1);
    // A null or empty label adds no Text. The name is cut to 11 characters so that "TEXT" brings
    // it to 15 at most: QUITMODEYES gives QUITMODEYESTEXT. Buttons that share their first 11
    // letters get labels of the same name.
    if (label != nullptr && label[0] != 0)
        text(depth, (std::string(n).substr(0, 11) + "TEXT").c_str(), x, y, w, h, font, label, 1, "255,255,255", 0, 0,
             0, "0,0,0", state);
}

// Adds nine lines: the Button, then four pairs of picture and label. The label must not be null
// here, as it is turned into a string without a test.
void KITFELBUILDER::switchedbutton(int depth, const char *n, int x, int y, int w, int h, int slot, int font,
                                   const char *label, int state, const char *set)
{
    static const char *const states[4] = {"BTN_NORMAL", "BTN_PRESSED", "BTN_HIGHLIGHT", "BTN_DISABLE"};
    static const char looks[4] = {'n', 'p', 'h', 'd'};
    std::string pictures(set, strnlen(set, 3));
    add(depth, "Button", {n, num(state), num(x), num(y), num(w), num(h), "1", "0"});
    for (int i = 0; i < 4; i++) {
        shape(depth + 1, states[i], x, y, w, h, slot, (pictures + looks[i]).c_str(), 1, i == 0 ? 0 : -1);
        text(depth + 2, "LABEL", x, y, w, h, font, label, 1, "255,255,255");
    }
}

// The arrows and the slider are squares with the bar's thickness as their side, w when vertical
// and h when horizontal. The length should be at least twice that, or the middle part gets a
// negative size.
void KITFELBUILDER::scrollbar(int depth, const char *n, int x, int y, int w, int h, int positions, const char *linked,
                              int vertical, int slot)
{
    add(depth, vertical ? "VertSB" : "HorzSB",
        {n, "0", num(x), num(y), num(w), num(h), num(positions), "1", linked, "0"});
    // The bar first: the arrows and the slider lie over it. The arrows and
    // the bar take clicks; a click on the slider falls through to the bar.
    auto part = [&](const char *name, int px, int py, int pw, int ph, const char *id, int style) {
        // Goes past shape() because that fixes the tenth field at "0", where these parts need "1".
        // The slider keeps the "0" by using shape().
        add(depth + 1, "Shape", {name, "0", num(px), num(py), num(pw), num(ph), num(slot), id, num(style), "1", "0",
                                 "256"});
    };
    if (vertical) {
        // With y 100, w 16 and h 200, the up arrow covers 100 to 116, the bar 116 to 284 and the
        // down arrow 284 to 300. The slider starts right below the up arrow.
        part("SB_BAR", x, y + w, w, h - 2 * w, "sbbr", 0);
        part("SB_UP", x, y, w, w, "sbup", 1);
        part("SB_DOWN", x, y + h - w, w, w, "sbdn", 1);
        shape(depth + 1, "SB_SLIDER", x, y + w, w, w, slot, "sbsl", 1);
    } else {
        part("SB_BAR", x + h, y, w - 2 * h, h, "sbbh", 0);
        part("SB_LEFT", x, y, h, h, "sblf", 1);
        part("SB_RIGHT", x + w - h, y, h, h, "sbrt", 1);
        shape(depth + 1, "SB_SLIDER", x + h, y, h, h, slot, "sbsl", 1);
    }
}
