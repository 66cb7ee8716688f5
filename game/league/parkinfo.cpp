// The ballparks of the stadium pick: the park table (33 records of 169
// bytes, every field a zero-ended text) and the strip's city labels.
// Parks 0-29 are the clubs' own (park = club row); 30-32 three further
// parks, reached on the last page.
#include <cstring>

#include "game/league/parkinfo.h"

// A park's number is its place in this table, so the order must stay that of the club rows, and a
// new park can't be put in between. The numbers are texts too: the fence distances are three
// digits and a zero, and a capacity such as "40,611" fills its seven bytes exactly, so "100,000"
// would not compile. In parks 30 to 32 the club column holds a caption or a team that has no club
// row.
const STADIUMPARKSTRUCT STADIUMPARKS[STADIUMPARK_COUNT] = {
    {"PORT ALDER FIELD", "PORT ALDER", "LAMPLIGHTERS", "40,611", "NATURAL", "GRASS", "1931", "332", "398", "322"},
    {"RED MESA PARK", "RED MESA", "COMETS", "47,559", "NATURAL", "GRASS", "1924", "331", "432", "321"},
    {"GLENHAVEN STADIUM", "GLENHAVEN", "FOXES", "46,627", "NATURAL", "GRASS", "1939", "321", "400", "345"},
    {"SALTMARSH GROUNDS", "SALTMARSH", "HERONS", "43,702", "ARTIFICIAL", "TURF", "1920", "327", "400", "345"},
    {"IRONDALE BALLPARK", "IRONDALE", "FOUNDERS", "31,936", "NATURAL", "GRASS", "1984", "323", "409", "321"},
    {"MILLBROOK COMMONS", "MILLBROOK", "MILLERS", "48,910", "NATURAL", "GRASS", "1986", "332", "398", "332"},
    {"NORTH PRAIRIE FIELD", "NORTH PRAIRIE", "THRESHERS", "31,526", "NATURAL", "GRASS", "1983", "347", "403", "336"},
    {"LAKESHORE PARK", "LAKESHORE", "LANTERNS", "43,734", "NATURAL", "GRASS", "1930", "337", "402", "337"},
    {"COPPER HILL STADIUM", "COPPER HILL", "PROSPECTORS", "48,358", "ARTIFICIAL", "TURF", "1935", "323", "432", "330"},
    {"BAYPORT GROUNDS", "BAYPORT", "SKIPPERS", "42,202", "NATURAL", "GRASS", "1924", "337", "399", "321"},
    {"KINGSBRIDGE BALLPARK", "KINGSBRIDGE", "KNIGHTS", "50,283", "NATURAL", "GRASS", "1938", "335", "429", "345"},
    {"ASHFORD COMMONS", "ASHFORD", "ARROWS", "55,468", "NATURAL", "GRASS", "1952", "334", "432", "347"},
    {"HOLLOWAY FIELD", "HOLLOWAY", "HARRIERS", "41,848", "NATURAL", "GRASS", "1950", "327", "406", "333"},
    {"NEW CALDER PARK", "NEW CALDER", "CAPTAINS", "32,682", "ARTIFICIAL", "TURF", "1985", "329", "428", "349"},
    {"SUNDOWN STADIUM", "SUNDOWN", "STAMPEDE", "41,255", "NATURAL", "GRASS", "1969", "329", "433", "322"},
    {"CLOUDPEAK GROUNDS", "CLOUDPEAK", "CONDORS", "33,868", "NATURAL", "GRASS", "1977", "333", "405", "339"},
    {"DRY CREEK BALLPARK", "DRY CREEK", "DRIFTERS", "34,980", "NATURAL", "GRASS", "1974", "333", "397", "322"},
    {"VISTA ROSA COMMONS", "VISTA ROSA", "VAQUEROS", "55,053", "NATURAL", "GRASS", "1983", "338", "415", "339"},
    {"SEACLIFF FIELD", "SEACLIFF", "SANDPIPERS", "52,783", "ARTIFICIAL", "TURF", "1956", "339", "426", "347"},
    {"GRAINVILLE PARK", "GRAINVILLE", "REAPERS", "32,253", "NATURAL", "GRASS", "1923", "328", "425", "322"},
    {"RIVERMONT STADIUM", "RIVERMONT", "RAFTERS", "31,988", "NATURAL", "GRASS", "1951", "340", "431", "346"},
    {"OAKHURST GROUNDS", "OAKHURST", "OWLS", "39,325", "NATURAL", "GRASS", "1961", "348", "417", "319"},
    {"STONEBRIDGE BALLPARK", "STONEBRIDGE", "MASONS", "45,128", "NATURAL", "GRASS", "1957", "325", "434", "325"},
    {"PRAIRIE CITY COMMONS", "PRAIRIE CITY", "PLAINSMEN", "46,177", "ARTIFICIAL", "TURF", "1919", "326", "413", "326"},
    {"FORT DUNMORE FIELD", "FORT DUNMORE", "FUSILIERS", "54,194", "NATURAL", "GRASS", "1943", "332", "420", "349"},
    {"EASTWICK PARK", "EASTWICK", "ENVOYS", "32,640", "NATURAL", "GRASS", "1933", "334", "420", "335"},
    {"HALCYON STADIUM", "HALCYON", "HERALDS", "34,486", "NATURAL", "GRASS", "1967", "347", "430", "335"},
    {"BRIGHTWATER GROUNDS", "BRIGHTWATER", "BREAKERS", "53,147", "NATURAL", "GRASS", "1965", "331", "419", "332"},
    {"QUARRY POINT BALLPARK", "QUARRY POINT", "QUAKERS", "34,945", "ARTIFICIAL", "TURF", "1922", "325", "404", "332"},
    {"WESTON VALE COMMONS", "WESTON VALE", "WANDERERS", "51,578", "NATURAL", "GRASS", "1941", "320", "426", "329"},
    {"CROWN CLASSIC PARK", "OLD HARBOR", "EXHIBITION PARK", "41,200", "NATURAL", "GRASS", "1909", "335", "410", "330"},
    {"FRONTIER DOME", "MESA VERDE", "EXHIBITION PARK", "52,400", "ARTIFICIAL", "TURF", "1976", "330", "404", "330"},
    {"SANDLOT MEMORIAL", "GREENFIELD", "BARNSTORMERS", "12,800", "NATURAL", "GRASS", "1921", "301", "389", "296"},
};

// The labels stand in the same order as the table and at present repeat its city column, but
// STADIUMFE_GetCityName reads only this list, so a renamed city has to be changed in both. The
// list needs a text for every park: a missing one at the end would leave a null pointer, which the
// copy would then read through.
static const char *const parkcities[STADIUMPARK_COUNT] = {
    "PORT ALDER",
    "RED MESA",
    "GLENHAVEN",
    "SALTMARSH",
    "IRONDALE",
    "MILLBROOK",
    "NORTH PRAIRIE",
    "LAKESHORE",
    "COPPER HILL",
    "BAYPORT",
    "KINGSBRIDGE",
    "ASHFORD",
    "HOLLOWAY",
    "NEW CALDER",
    "SUNDOWN",
    "CLOUDPEAK",
    "DRY CREEK",
    "VISTA ROSA",
    "SEACLIFF",
    "GRAINVILLE",
    "RIVERMONT",
    "OAKHURST",
    "STONEBRIDGE",
    "PRAIRIE CITY",
    "FORT DUNMORE",
    "EASTWICK",
    "HALCYON",
    "BRIGHTWATER",
    "QUARRY POINT",
    "WESTON VALE",
    "OLD HARBOR",
    "MESA VERDE",
    "GREENFIELD",
};

// A number outside the table gives park 0 instead of reading past the end: -1 and 33 both come out
// as PORT ALDER FIELD, with no sign to the caller that the number was wrong.
static int parkindex(int park)
{
    return park >= 0 && park < STADIUMPARK_COUNT ? park : 0;
}

// A text of at most 39 characters and its terminator.
static void copytext(char *to, const char *from)
{
    // The length is looked for in the first 39 bytes only, so a longer text is cut there and the
    // zero lands on the last byte of a 40-byte buffer. For "RED MESA" n is 8 and the zero goes to
    // index 8; the bytes after it keep what the caller had.
    size_t n = strnlen(from, PARK_TEXTBYTES - 1);
    memcpy(to, from, n);
    to[n] = 0;
}

void STADIUMFE_GetStadiumName(int park, char *name)
{
    // The name comes straight from the table's record, unlike the city below, and the caller's
    // buffer must have room for the full 40 bytes.
    copytext(name, STADIUMPARKS[parkindex(park)].name);
}

void STADIUMFE_GetCityName(int park, char *name)
{
    copytext(name, parkcities[parkindex(park)]);
}
