// Pitch commentary: the comment after every pitch not put in play (the
// most heard utterance of a game), where a ball put in play was hit, and
// what is said about the kind of pitch.
#include "game/audio/pbpbuild.h"
#include "game/audio/pbpsay.h"

namespace {

int pick4(const int16_t (&ids)[4])
{
    // The draw is used directly as the index, so the array needs one id for each of the four
    // outcomes.
    return ids[PBP_Draw(4)];
}

// Ball four, strike three, a hit batter: the pitch ends the at-bat.
void outcome(int pitcher, int balls, int strikes, int result, int flag, int logcount)
{
    // The walk being called is added here, so a first walk gives walks == 1, while strikeouts are
    // used as the statistic reads. The result chooses the main phrase, the count may then add the
    // pitcher's total, and a filler closes the run.
    int walks = PBP_PitcherStat(6) + 1, strikeouts = PBP_PitcherStat(17);
    switch (result) {
    case 1: {
        int v = PBP_Pick(PBPG_HBP);
        // The variant is picked before anything is spoken because the lead-in depends on it:
        // phrase 13068 goes out without one. PBP_SayAt then speaks that same variant, where
        // PBP_Say would choose afresh.
        if (PBP_Phrase(PBPG_HBP, v) != 13068)
            PBP_Say(PBPG_HBP_LEADIN);
        PBP_SayAt(PBPG_HBP, v);
        break;
    }
    case 2:
        PBP_Say(walks == 1 ? PBPG_WALK1 : walks <= 6 ? PBPG_WALK2 : PBPG_WALK7);
        if (PBP_Draw(3) != 0 && flag == 0 && logcount >= 1 && logcount <= 64)
            PBP_Say(PBP_Weighted({3, 5}) == 0 ? PBPG_WALK_REMARK1 : PBPG_WALK_REMARK2);
        break;
    case 3:
        if (strikeouts > 9)
            PBP_Say(PBPG_K_MANY);
        else
            PBP_Say(PBP_Weighted({2, 1}) == 0 ? PBPG_KLOOK_ROW1 : PBPG_KLOOK_ROW2);
        if (PBP_Draw(3) != 0)
            PBP_Say(PBPG_KLOOK_REMARK);
        break;
    case 4:
        // From ten strikeouts on, the total outranks the swing. Below that PBP_Pick is only a
        // gate: its variant is not spoken, and PBP_Say makes its own choice.
        if (strikeouts > 9) {
            PBP_Say(PBPG_K_MANY);
        } else if (PBP_Pick(PBPG_KSWING) < 9 && PBP_Draw(3) == 0) {
            PBP_Say(PBPG_KSWING_LOW);
        } else {
            PBP_Say(PBPG_KSWING);
        }
        if (PBP_Draw(3) != 0)
            PBP_Say(PBPG_KSWING_REMARK);
        break;
    case 5:
        PBP_Say(PBPG_KPRESSURE);
        PBP_Say(PBPG_KPRESSURE_REMARK);
        break;
    default: break;
    }
    if (strikes >= 3 && PBP_Draw(2) == 0 && strikeouts > 0) {
        // The first two entries are never read: the outer test keeps out 0, and 1 has its own pair
        // of ids. Seven strikeouts give counts[7], which is 1246.
        static const int16_t counts[13] = {0, 0, 1238, 1239, 1240, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251};
        PBP_Filler();
        int id;
        if (strikeouts == 1)
            id = PBP_Draw(2) == 0 ? 1174 : 1236;
        else if (strikeouts <= 12)
            id = counts[strikeouts];
        else
            id = PBP_Phrase(PBPG_KCOUNT_MANY, PBP_Pick(PBPG_KCOUNT_MANY));
        say(id);
        // Of the ids that can arrive here, 1175 could only come from the group for more than 12
        // strikeouts. It is spoken without the pitcher's name.
        if (id != 1175)
            PBP_SayNameBank(pitcher, 2);
    } else if (balls >= 4 && PBP_Draw(2) == 0) {
        PBP_Filler();
        if (PBP_NonhitStateByte()) {
            PBP_Say(PBPG_WALKSTATE);
            PBP_Filler();
        } else if (PBP_Draw(2) == 0) {
            static const int16_t one[4] = {1117, 1121, 1128, 1132}, two[4] = {1118, 1122, 1129, 1133},
                                 many[4] = {1119, 1123, 1130, 1134};
            int id = walks == 1 ? pick4(one) : walks == 2 ? pick4(two) : walks <= 10 ? pick4(many) : 1127;
            say(id);
            // Only the first id of each array falls in this range, so a second walk is followed by
            // the name after 1118 but not after 1122, 1129 or 1133.
            if (id >= 1117 && id <= 1120)
                PBP_SayNameBank(pitcher, 3);
        }
    }
    PBP_Filler();
}

// The call of the pitch: ball or strike, how, and a remark on the batter.
void callandform(int k, int balls, int strikes, int result, int timing)
{
    // Both start at -1, meaning nothing chosen. A negative v silences the whole call, and a
    // negative remark leaves room for the form remark further down.
    int code = PBP_PitchCallCode(), v = -1, remark = -1;
    switch (code) {
    // From two balls on the variant is fixed at 16, phrase 1182. Strikes work the same way below,
    // with variant 6, phrase 1172.
    case 0: v = balls <= 1 ? PBP_Pick(PBPG_CALL_BALL) : 16; break;
    case 1: v = strikes <= 1 ? PBP_Pick(PBPG_CALL_STRIKE) : 6; break;
    case 2:
        // Leaving with v still at -1 keeps a swing with result 7 silent, even if a form remark
        // gets chosen afterwards.
        if (result == 7)
            break;
        if (timing == -1)
            v = PBP_Pick(PBPG_CALL_SWINGLATE);
        else if (timing == 1)
            v = PBP_Pick(PBPG_CALL_SWINGEARLY);
        else
            v = PBP_Pick(PBP_Draw(7) != 0 ? PBPG_CALL_SWING : PBPG_CALL_SWINGODD);
        if (k != 5 && PBP_Draw(7) == 0)
            remark = PBPG_SWING_REMARK;
        break;
    case 4: v = PBP_Pick(PBPG_CALL_BALLEDGE); break;
    case 5:
    case 6:
        v = PBP_Pick(PBPG_CALL_STRIKEEDGE);
        if (k != 0 && k != 1 && k != 3 && k != 8 && PBP_Draw(4) == 0)
            remark = PBPG_EDGE_REMARK;
        break;
    default: return;
    }
    bool strike = code == 1 || code == 2 || code == 5 || code == 6;
    bool swinging = code == 2 || code == 6;
    // A remark chosen in the switch has priority. The bound of 0 to 7 on k is needed because k is
    // added to PBPG_FORM0 to reach one of eight consecutive groups.
    if (remark < 0 && strike && k >= 0 && k <= 7 && (k != 1 || swinging) && PBP_BatterSlotForm() >= 90 &&
        PBP_Draw(4) != 0)
        remark = PBPG_FORM0 + k;
    if (v < 0)
        return;
    say(1166 + v);
    if (remark >= 0)
        PBP_Say(remark);
}

// What the batter has done today, after the count.
void followup(int batter)
{
    // Only picks 0, 2, 4 and 6 lead to a phrase. The others say nothing, and so does a statistic
    // too low to mention.
    switch (PBP_Pick(PBPG_FOLLOWUP)) {
    case 0: {
        int id = PBP_HitsInAtBats(817, PBP_BatterStat(21), PBP_BatterStat(1));
        if (id >= 0)
            say(id);
        break;
    }
    case 2: {
        int h = PBP_BatterStat(5);
        if (h <= 0)
            break;
        // Capping at 4 keeps h - 1 inside both arrays. Their last entries are equal, so four or
        // more home runs get phrase 1093 in either wording.
        h = h > 4 ? 4 : h;
        static const int16_t named[4] = {1076, 1077, 1078, 1093}, plain[4] = {1079, 1080, 1081, 1093};
        if (PBP_Draw(2) == 0) {
            say(named[h - 1]);
            PBP_SayNameBank(batter, 3);
        } else {
            say(plain[h - 1]);
        }
        break;
    }
    case 4: {
        int r = PBP_BatterStat(12);
        if (r >= 4) {
            say(1039);
        } else if (r >= 2) {
            // Only 2 and 3 reach this sum, giving 1015 and 1016.
            say(1013 + r);
            PBP_SayNameBank(batter, 3);
        }
        break;
    }
    case 6: {
        int s = PBP_BatterStat(13);
        if (s >= 1 && s <= 3)
            say(1039 + s);
        break;
    }
    default: break;
    }
}

} // namespace

int PBP_BuildNonhitPlay(int batter, int pitcher, int kind, int code, int balls, int strikes, int result,
                        int timing, int flag, int logcount)
{
    if (batter < 0)
        batter = -batter;
    int k = kind - 1;
    if (balls == 0 && strikes == 0 && result == 0)
        return 0;
    // A finished at-bat goes to outcome and returns, so the plan, the count and the follow-up
    // below are only for an at-bat that goes on.
    if (balls >= 4 || strikes >= 3 || result == 1 || result == 2) {
        outcome(pitcher, balls, strikes, result, flag, logcount);
        return 0;
    }
    // The plan is a set of bits: 1 for the pitch call, 2 for callandform, 4 for the count. Result
    // 6 clears the first two, leaving at most the count.
    int plan = PBP_Pick(PBPG_PLAN);
    if (result == 6)
        plan &= ~3;
    if (plan & 1) {
        // The call tables hold eight kinds by four codes for pitch codes
        // 0 to 11; anything else has no call.
        if (code >= 0 && code <= 11 && k >= 0 && k <= 7) {
            // Code 6 with k at 2 reads table 1, entry 10. Ids 371 to 407 and 445 to 472 have a
            // second wording 37 and 28 places further on, taken on half the draws.
            int id = pbppitchcalls[code / 4][4 * k + code % 4];
            if (id >= 371 && id <= 407 && PBP_Draw(2) == 0)
                id += 37;
            else if (id >= 445 && id <= 472 && PBP_Draw(2) == 0)
                id += 28;
            say(id);
        }
    }
    if (plan & 2) {
        if (plan & 1)
            PBP_Filler();
        callandform(k, balls, strikes, result, timing);
    }
    if (plan & 4) {
        if (plan != 4)
            PBP_Filler();
        int d = PBP_Draw(3) == 0 ? 1 : 0;
        // The twelve counts lie in order, with a second set 12 ids later. Three balls and two
        // strikes give 787 + 9 + 2 = 798, or 810 with d at 1. The bounds keep the sum within 787
        // to 810.
        if (balls >= 0 && balls <= 3 && strikes >= 0 && strikes <= 2)
            say(787 + 12 * d + 3 * balls + strikes);
    }
    PBP_Filler();
    if (PBP_Weighted({100, 3}) == 0) {
        followup(batter);
        PBP_Filler();
    }
    return 0;
}

int PBP_BuildHitSpecificPitch(int kind, int zone, int far, int lefthanded)
{
    // Zones -1 to -4 map to four consecutive groups, -1 to the first and -4 to the fourth. Kind 2
    // has one group for every negative zone.
    if (zone < 0) {
        if (kind == 1 && zone != -4)
            say(7120);
        if (kind == 2)
            PBP_Say(PBPG_ZONE_OUTK2);
        else if (zone >= -4)
            PBP_Say(PBPG_ZONE_OUT1 + (-zone - 1));
        return 0;
    }
    if (zone > 9)
        return 0;
    int style = PBP_Draw(4), call = -1;
    // Zone 9 must be handled here whatever the style, because the mapped array further down ends
    // at index 8.
    if (zone == 9 || style == 0) {
        int row = kind;
        if (kind == 3) {
            row = PBP_Draw(2) == 0 ? 6 : 3;
        } else if (kind == 4) {
            static const int rows[4] = {4, 5, 7, 8};
            row = rows[PBP_Draw(4)];
        }
        if (row < 0 || row > 8) {
            say(7153);
            return 0;
        }
        // Rows are ten zones wide. An entry of -1 falls back to the same zone in row 0, and only
        // then are -2, -4 and -8 tested, so the fallback may itself lead to a group.
        call = pbpzoneten[10 * row + zone];
        if (call == -1)
            call = pbpzoneten[zone];
        if (call == -2) {
            PBP_Say(PBPG_ZONE_M2);
            return 0;
        }
        if (call == -4) {
            PBP_Say(PBPG_ZONE_M4);
            return 0;
        }
        if (call == -8) {
            int v = PBP_Pick(PBPG_ZONE_TENV);
            PBP_SayAt(PBPG_ZONE_TEN, v + PBP_Draw(2));
            return 0;
        }
        say(call < 0 ? 7153 : call);
        return 0;
    }
    if (style == 1 || zone == 0 || zone == 4 || zone == 7 || zone == 8 || kind == 1) {
        // Nine zones are squeezed into seven columns: 4 and 8 share column 3, and 5 and 6 share
        // column 5. Kind 2 in zone 3 reads 7 * 4 + 4 = 32.
        static const int mapped[9] = {0, 1, 2, 4, 3, 5, 5, 6, 3};
        int row;
        switch (kind) {
        case 0: row = far ? 1 : PBP_Draw(2) == 0 ? 0 : 2; break;
        case 1: row = 3; break;
        case 2: row = 4; break;
        case 3: row = far ? 6 : 5; break;
        case 4: row = far ? 8 : 7; break;
        default: row = kind; break;
        }
        int table = PBP_Draw(2);
        if (row >= 0 && row <= 8)
            call = pbpzoneseven[table][7 * row + mapped[zone]];
        say(call < 1524 || call > 1701 ? 7153 : call);
        return 0;
    }
    // Only zones 1, 2, 3, 5 and 6 arrive here, and never kind 1. That is why higher kinds move
    // down a row: kind 3 uses row 2, or row 6 in the second half of the table.
    int mz = lefthanded ? (zone == 1 || zone == 3 ? 0 : 3) : (zone == 1 || zone == 3 ? 2 : 1);
    int row = (kind > 1 ? kind - 1 : kind) + (PBP_Draw(2) == 0 ? 0 : 4);
    if (row >= 0 && row <= 7)
        call = pbpzonefour[4 * row + mz];
    say(call < 1584 || call > 1701 ? 7153 : call);
    return 0;
}

int PBP_BuildHitSpecificPitchColor(int kind)
{
    // The eight groups must stay consecutive, since the kind is used as an offset. Other kinds are
    // silent.
    if (kind >= 1 && kind <= 8)
        PBP_Say(PBPG_PITCHKIND1 + kind - 1);
    return 0;
}

int PBP_BuildHitSpecificPitchImmediate(int, int kind)
{
    return PBP_BuildHitSpecificPitchColor(kind);
}
