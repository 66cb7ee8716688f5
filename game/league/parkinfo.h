// The ballparks' facts as the stadium pick and the records show them: the
// park table and the parks' names and cities.
#ifndef GAME_LEAGUE_PARKINFO_H
#define GAME_LEAGUE_PARKINFO_H

// The ballpark choice's facts: 33 records of 169 bytes (name, city, club,
// capacity, two lines of surface, year built, the three fence distances),
// one for each park the choice offers. The renderer's park table has a
// record more (PARKTABLE_COUNT, game/render/parkformat.h).
enum { STADIUMPARK_COUNT = 33, PARK_RECORDBYTES = 169, PARK_TEXTBYTES = 40 };
struct STADIUMPARKSTRUCT {
    char name[40], city[40], club[40];
    char capacity[7];
    char surface1[12], surface2[10];
    char built[8];
    char left[4], center[4], right[4];
};
static_assert(sizeof(STADIUMPARKSTRUCT) == PARK_RECORDBYTES);
extern const STADIUMPARKSTRUCT STADIUMPARKS[STADIUMPARK_COUNT];
// The strip's city label of a park (0-32) into a buffer of 40 bytes.
void STADIUMFE_GetCityName(int park, char *name);
// The ballpark's name (park 0-32) into a buffer of 40 bytes.
void STADIUMFE_GetStadiumName(int park, char *name);

#endif
