// The announcer's phrase groups (see pbptables.h). Histories are
// initialised data that live for the whole run: a new game does not clear
// them, so the next game does not open with the same lines.
#include "game/audio/pbptables.h"

namespace {

// The position in an ids array is the value that PBP_Phrase looks up: value 0 of this group is
// phrase 7260 and value 23 is 7283. The array length must agree with the count in the group's row
// of pbpgroups, because that count is the bound PBP_Phrase checks before it indexes.
const int16_t ids_OPEN_GENERAL[24] = {7260, 7261, 7262, 7263, 7264, 7265, 7266, 7267, 7268, 7269, 7270, 7271, 7272, 7273, 7274, 7275, 7276, 7277, 7278, 7279, 7280, 7281, 7282, 7283};
// The eight OPEN arrays follow each other without a gap, 93 ids from 7260 to 7352. A phrase added
// to one of them therefore needs a number from elsewhere, which works because the ids are listed
// one by one and not computed from a start.
const int16_t ids_OPEN_DAY[7] = {7284, 7285, 7286, 7287, 7288, 7289, 7290};
const int16_t ids_OPEN_NIGHT[10] = {7291, 7292, 7293, 7294, 7295, 7296, 7297, 7298, 7299, 7300};
const int16_t ids_OPEN_SERIES[8] = {7301, 7302, 7303, 7304, 7305, 7306, 7307, 7308};
// Chosen by opening() when both clubs of a round 1 playoff game are numbered 0 to 13;
// ids_OPEN_PLAYOFF1B is the counterpart for two clubs numbered 14 to 29.
const int16_t ids_OPEN_PLAYOFF1A[9] = {7309, 7310, 7311, 7312, 7313, 7314, 7315, 7316, 7317};
const int16_t ids_OPEN_PLAYOFF1B[6] = {7318, 7319, 7320, 7321, 7322, 7323};
const int16_t ids_OPEN_PLAYOFF2[16] = {7324, 7325, 7326, 7327, 7328, 7329, 7330, 7331, 7332, 7333, 7334, 7335, 7336, 7337, 7338, 7339};
// One set serves two playoff rounds, since opening() sends both round 0 and round 3 here. A
// wording that fits only one of the two rounds would be wrong half of the places it is used.
const int16_t ids_OPEN_PLAYOFF03[13] = {7340, 7341, 7342, 7343, 7344, 7345, 7346, 7347, 7348, 7349, 7350, 7351, 7352};
// Season and series games take their game line from here by day and from ids_GAME_NIGHT otherwise.
// Exhibition and all-star games do not use these arrays; gamephrase queues the fixed ids 11, 12 or
// 15 for them.
const int16_t ids_GAME_DAY[4] = {1, 2, 3, 4};
const int16_t ids_GAME_NIGHT[4] = {5, 6, 7, 8};
const int16_t ids_CLUBCOMMENT_DAY[9] = {7353, 7354, 7355, 7356, 7357, 7358, 7359, 7360, 7361};
const int16_t ids_CLUBCOMMENT_NIGHT[11] = {7362, 7363, 7364, 7365, 7366, 7367, 7368, 7369, 7370, 7371, 7372};
// Three rows of pbpgroups read this array: CLOSING, CLOSING_CLUB and CLOSING_PITCHER. They differ
// in their lists and histories, so reordering the ids changes which lines can end a club comment,
// whose list reaches only values 0 to 10, up to phrase 7383.
const int16_t ids_CLOSING[17] = {7373, 7374, 7375, 7376, 7377, 7378, 7379, 7380, 7381, 7382, 7383, 7384, 7385, 7386, 7387, 7388, 7389};
const int16_t ids_PITCHERCOMMENT_DAY[17] = {7390, 7391, 7392, 7393, 7394, 7395, 7396, 7397, 7398, 7399, 7400, 7401, 7402, 7403, 7404, 7405, 7406};
const int16_t ids_PITCHERCOMMENT_NIGHT[9] = {7407, 7408, 7409, 7410, 7411, 7412, 7413, 7414, 7415};
// PBP_SayPlayerFact reaches the FACT_GENERAL groups by adding 0 to 3 to the number of the 00
// group, or of the 10 group for a pitcher. Kind 2 with the pitcher flag gives offset 1 and so
// ids_FACT_GENERAL11, phrases 7456 to 7463. Each set of four rows must stay together and in this
// order.
const int16_t ids_FACT_GENERAL00[8] = {7416, 7417, 7418, 7419, 7420, 7421, 7422, 7423};
const int16_t ids_FACT_GENERAL01[7] = {7424, 7425, 7426, 7427, 7428, 7429, 7430};
const int16_t ids_FACT_GENERAL02[8] = {7431, 7432, 7433, 7434, 7435, 7436, 7437, 7438};
const int16_t ids_FACT_GENERAL03[8] = {7439, 7440, 7441, 7442, 7443, 7444, 7445, 7446};
const int16_t ids_FACT_GENERAL10[9] = {7447, 7448, 7449, 7450, 7451, 7452, 7453, 7454, 7455};
const int16_t ids_FACT_GENERAL11[8] = {7456, 7457, 7458, 7459, 7460, 7461, 7462, 7463};
const int16_t ids_FACT_GENERAL12[7] = {7464, 7465, 7466, 7467, 7468, 7469, 7470};
const int16_t ids_FACT_GENERAL13[8] = {7471, 7472, 7473, 7474, 7475, 7476, 7477, 7478};
// The season form 1 to 4 of a player selects one of four neighbouring groups: form 3 is
// PBPG_PLAYERFORM1 + 2, phrases 7494 to 7501. The player's name is queued just before, so these
// lines have to read on from a name.
const int16_t ids_PLAYERFORM1[8] = {7479, 7480, 7481, 7482, 7483, 7484, 7485, 7486};
const int16_t ids_PLAYERFORM2[7] = {7487, 7488, 7489, 7490, 7491, 7492, 7493};
const int16_t ids_PLAYERFORM3[8] = {7494, 7495, 7496, 7497, 7498, 7499, 7500, 7501};
const int16_t ids_PLAYERFORM4[5] = {7502, 7503, 7504, 7505, 7506};
// Team forms 1 to 5 work by the same offset as the player forms, with one group more.
// PBP_SayTeamForm queues no club name itself; in the start builder the club has been named before
// it is called.
const int16_t ids_TEAMFORM1[4] = {7507, 7508, 7509, 7510};
const int16_t ids_TEAMFORM2[3] = {7511, 7512, 7513};
const int16_t ids_TEAMFORM3[5] = {7514, 7515, 7516, 7517, 7518};
const int16_t ids_TEAMFORM4[6] = {7519, 7520, 7521, 7522, 7523, 7524};
const int16_t ids_TEAMFORM5[4] = {7525, 7526, 7527, 7528};
// The ids jump here from 7528 to 7572. Numbers in between belong to groups further down, such as
// PICKOFF_GENERAL1 at 7529, FACT_CLOSING from 7531 and FACT_LEADIN from 7562, so a gap beside one
// array does not mean that the numbers are free.
const int16_t ids_QUICKSTART[5] = {7572, 7573, 7574, 7575, 7576};
// Used for a tie from two innings before the last regular one: with nine innings that is t >= 6,
// the seventh inning. Ties from the third inning up to that point use ids_TIE_EARLY, and those in
// the first two innings get only a filler.
const int16_t ids_TIE_LATE[16] = {7577, 7578, 7579, 7580, 7581, 7582, 7583, 7584, 7585, 7586, 7587, 7588, 7589, 7590, 7591, 7592};
const int16_t ids_TIE_EARLY[4] = {7593, 7594, 7595, 7596};
// The inning summary speaks from here when a lead is 8 runs or more and the game is late, and from
// ids_OFFENSE_GOOD2 for other leads. PBP_BuildGenericOffenseGood queues one of each, this one
// first, so a phrase of either array may be heard alone or as part of the pair.
const int16_t ids_OFFENSE_GOOD1[37] = {7597, 7598, 7599, 7600, 7601, 7602, 7603, 7604, 7605, 7606, 7607, 7608, 7609, 7610, 7611, 7612, 7613, 7614, 7615, 7616, 7617, 7618, 7619, 7620, 7621, 7622, 7623, 7624, 7625, 7626, 7627, 7628, 7629, 7630, 7631, 7632, 7633};
const int16_t ids_OFFENSE_GOOD2[14] = {7634, 7635, 7636, 7637, 7638, 7639, 7640, 7641, 7642, 7643, 7644, 7645, 7646, 7647};
// The mirror of the GOOD1 array: it needs a deficit of at least 8 runs late in the game, while
// smaller or earlier deficits go to ids_OFFENSE_BAD2.
const int16_t ids_OFFENSE_BAD1[29] = {7648, 7649, 7650, 7651, 7652, 7653, 7654, 7655, 7656, 7657, 7658, 7659, 7660, 7661, 7662, 7663, 7664, 7665, 7666, 7667, 7668, 7669, 7670, 7671, 7672, 7673, 7674, 7675, 7676};
const int16_t ids_OFFENSE_BAD2[23] = {7677, 7678, 7679, 7680, 7681, 7682, 7683, 7684, 7685, 7686, 7687, 7688, 7689, 7690, 7691, 7692, 7693, 7694, 7695, 7696, 7697, 7698, 7699};
// Value 4 holds id 0. PBP_SayAt only rejects negative ids, so a pick of 4 still queues phrase 0,
// as often as each of the four stretch lines.
const int16_t ids_STRETCH[5] = {6838, 6839, 6840, 6841, 0};
// The order matters here. PBP_BuildInningSummaryVariant suppresses values 3 and 5 of this array,
// phrases 7703 and 7705, when its skip flag is set. Moving phrases about would silence the wrong
// ones unless the values in that test move too.
const int16_t ids_VARIANT_AHEAD[8] = {7700, 7701, 7702, 7703, 7704, 7705, 7706, 7707};
// For the side that is behind, the suppressed values are 1 and 4, phrases 7709 and 7712. They
// differ from the pair in ids_VARIANT_AHEAD, so the two arrays cannot be swapped or merged without
// changing the test.
const int16_t ids_VARIANT_BEHIND[8] = {7708, 7709, 7710, 7711, 7712, 7713, 7714, 7715};
// Spoken before a historical fact six times in seven. The fact that follows is any of 310, so a
// lead-in has to suit them all.
const int16_t ids_FACT_LEADIN[10] = {7562, 7563, 7564, 7565, 7566, 7567, 7568, 7569, 7570, 7571};
// Follows a historical fact ten times in eleven, right after the fact with no filler queued
// between them.
const int16_t ids_FACT_CLOSING[22] = {7531, 7532, 7533, 7534, 7535, 7536, 7537, 7538, 7539, 7540, 7541, 7542, 7543, 7544, 7545, 7546, 7547, 7548, 7549, 7550, 7551, 7552};
const int16_t ids_NICK_LEADIN[10] = {7716, 7717, 7718, 7719, 7720, 7721, 7722, 7723, 7724, 7725};
// The nickname items are 91 phrases from 11739 to 11829. PBP_BuildNicknameGame queues a lead-in, a
// filler, one of these and another filler, so the lead-in and the item are two independent picks.
const int16_t ids_NICKNAME[91] = {11739, 11740, 11741, 11742, 11743, 11744, 11745, 11746, 11747, 11748, 11749, 11750, 11751, 11752, 11753, 11754, 11755, 11756, 11757, 11758, 11759, 11760, 11761, 11762, 11763, 11764, 11765, 11766, 11767, 11768, 11769, 11770, 11771, 11772, 11773, 11774, 11775, 11776, 11777, 11778, 11779, 11780, 11781, 11782, 11783, 11784, 11785, 11786, 11787, 11788, 11789, 11790, 11791, 11792, 11793, 11794, 11795, 11796, 11797, 11798, 11799, 11800, 11801, 11802, 11803, 11804, 11805, 11806, 11807, 11808, 11809, 11810, 11811, 11812, 11813, 11814, 11815, 11816, 11817, 11818, 11819, 11820, 11821, 11822, 11823, 11824, 11825, 11826, 11827, 11828, 11829};
const int16_t ids_SPONSOR[91] = {7797, 7798, 7799, 7800, 7801, 7802, 7803, 7804, 7805, 7806, 7807, 7808, 7809, 7810, 7811, 7812, 7813, 7814, 7815, 7816, 7817, 7818, 7819, 7820, 7821, 7822, 7823, 7824, 7825, 7826, 7827, 7828, 7829, 7830, 7831, 7832, 7833, 7834, 7835, 7836, 7837, 7838, 7839, 7840, 7841, 7842, 7843, 7844, 7845, 7846, 7847, 7848, 7849, 7850, 7851, 7852, 7853, 7854, 7855, 7856, 7857, 7858, 7859, 7860, 7861, 7862, 7863, 7864, 7865, 7866, 7867, 7868, 7869, 7870, 7871, 7872, 7873, 7874, 7875, 7876, 7877, 7878, 7879, 7880, 7881, 7882, 7883, 7884, 7885, 7886, 7887};
// The six weather arrays come from two bits of sky and the windy flag. Both low bits set selects
// OVERCAST, bit 2 alone selects CLEAR, and anything without bit 2 selects NIGHT, even if bit 1 is
// set. For sky 3 with wind the phrases are 7726 to 7733.
const int16_t ids_WEATHER_OVERCAST_WINDY[8] = {7726, 7727, 7728, 7729, 7730, 7731, 7732, 7733};
const int16_t ids_WEATHER_OVERCAST_CALM[8] = {7734, 7735, 7736, 7737, 7738, 7739, 7740, 7741};
const int16_t ids_WEATHER_CLEAR_WINDY[10] = {7742, 7743, 7744, 7745, 7746, 7747, 7748, 7749, 7750, 7751};
const int16_t ids_WEATHER_CLEAR_CALM[12] = {7752, 7753, 7754, 7755, 7756, 7757, 7758, 7759, 7760, 7761, 7762, 7763};
const int16_t ids_WEATHER_NIGHT_WINDY[8] = {7764, 7765, 7766, 7767, 7768, 7769, 7770, 7771};
const int16_t ids_WEATHER_NIGHT_CALM[10] = {7772, 7773, 7774, 7775, 7776, 7777, 7778, 7779, 7780, 7781};
// One phrase for each place number 0 to 32, in place order. PBP_BuildStadiumCrowdComment indexes
// it with the result of PBP_ClubCityIndex instead of drawing, so no id may be left out: place 5
// must stay at position 5, phrase 7941.
const int16_t ids_CROWD_CLUB1[33] = {7936, 7937, 7938, 7939, 7940, 7941, 7942, 7943, 7944, 7945, 7946, 7947, 7948, 7949, 7950, 7951, 7952, 7953, 7954, 7955, 7956, 7957, 7958, 7959, 7960, 7961, 7962, 7963, 7964, 7965, 7966, 7967, 7968};
// Two phrases for each of the 33 places, kept side by side. Place 4 owns positions 8 and 9,
// phrases 8013 and 8014, and the last place owns 64 and 65. Inserting a single id would shift
// every later place onto half of its neighbour's pair.
const int16_t ids_CROWD_CLUB3[66] = {8005, 8006, 8007, 8008, 8009, 8010, 8011, 8012, 8013, 8014, 8015, 8016, 8017, 8018, 8019, 8020, 8021, 8022, 8023, 8024, 8025, 8026, 8027, 8028, 8029, 8030, 8031, 8032, 8033, 8034, 8035, 8036, 8037, 8038, 8039, 8040, 8041, 8042, 8043, 8044, 8045, 8046, 8047, 8048, 8049, 8050, 8051, 8052, 8053, 8054, 8055, 8056, 8057, 8058, 8059, 8060, 8061, 8062, 8063, 8064, 8065, 8066, 8067, 8068, 8069, 8070};
const int16_t ids_CROWD_KIND1[40] = {8071, 8072, 8073, 8074, 8075, 8076, 8077, 8078, 8079, 8080, 8081, 8082, 8083, 8084, 8085, 8086, 8087, 8088, 8089, 8090, 8091, 8092, 8093, 8094, 8095, 8096, 8097, 8098, 8099, 8100, 8101, 8102, 8103, 8104, 8105, 8106, 8107, 8108, 8109, 8110};
const int16_t ids_CROWD_KIND3[32] = {8111, 8112, 8113, 8114, 8115, 8116, 8117, 8118, 8119, 8120, 8121, 8122, 8123, 8124, 8125, 8126, 8127, 8128, 8129, 8130, 8131, 8132, 8133, 8134, 8135, 8136, 8137, 8138, 8139, 8140, 8141, 8142};
// PBP_BuildLeaderComment uses this opening three times in four, and every time for kinds 11 to 15.
// For the lower kinds the remaining quarter goes to ids_LEADER_KIND3 or ids_LEADER_KIND.
const int16_t ids_LEADER_OPEN[6] = {7782, 7783, 7784, 7785, 7786, 7787};
const int16_t ids_LEADER_KIND3[3] = {7788, 7789, 7790};
const int16_t ids_LEADER_KIND[4] = {7791, 7792, 7793, 7794};
// The game class 1 to 4 is an offset into the rows of pbpgroups and not into the ids. The ids
// themselves jump from 7894 here to 7969 for class 2, so the class phrase cannot be computed from
// a common start.
const int16_t ids_POSTGAME_CLASS1[7] = {7888, 7889, 7890, 7891, 7892, 7893, 7894};
const int16_t ids_POSTGAME_CLASS2[10] = {7969, 7970, 7971, 7972, 7973, 7974, 7975, 7976, 7977, 7978};
const int16_t ids_POSTGAME_CLASS3[9] = {7979, 7980, 7981, 7982, 7983, 7984, 7985, 7986, 7987};
const int16_t ids_POSTGAME_CLASS4[7] = {7988, 7989, 7990, 7991, 7992, 7993, 7994};
// The four BATTERCLUB arrays are blocks of 33 ids laid end to end from 8143 to 8274. Value 5 of
// the third block is 8143 + 2 * 33 + 5 = 8214. With 33 entries each they have the same length as
// the club maps and the crowd arrays by place.
const int16_t ids_BATTERCLUB0[33] = {8143, 8144, 8145, 8146, 8147, 8148, 8149, 8150, 8151, 8152, 8153, 8154, 8155, 8156, 8157, 8158, 8159, 8160, 8161, 8162, 8163, 8164, 8165, 8166, 8167, 8168, 8169, 8170, 8171, 8172, 8173, 8174, 8175};
const int16_t ids_BATTERCLUB1[33] = {8176, 8177, 8178, 8179, 8180, 8181, 8182, 8183, 8184, 8185, 8186, 8187, 8188, 8189, 8190, 8191, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8203, 8204, 8205, 8206, 8207, 8208};
const int16_t ids_BATTERCLUB2[33] = {8209, 8210, 8211, 8212, 8213, 8214, 8215, 8216, 8217, 8218, 8219, 8220, 8221, 8222, 8223, 8224, 8225, 8226, 8227, 8228, 8229, 8230, 8231, 8232, 8233, 8234, 8235, 8236, 8237, 8238, 8239, 8240, 8241};
const int16_t ids_BATTERCLUB3[33] = {8242, 8243, 8244, 8245, 8246, 8247, 8248, 8249, 8250, 8251, 8252, 8253, 8254, 8255, 8256, 8257, 8258, 8259, 8260, 8261, 8262, 8263, 8264, 8265, 8266, 8267, 8268, 8269, 8270, 8271, 8272, 8273, 8274};
// The run leaves out 211. Value 5 is 210 but value 6 is already 212, so adding the value to 205
// gives the wrong phrase from there on; the lookup has to go through the array.
const int16_t ids_BATTER_GENERAL[10] = {205, 206, 207, 208, 209, 210, 212, 213, 214, 215};
const int16_t ids_PICKOFF_GENERAL1[2] = {7529, 7530};
const int16_t ids_PICKOFF_GENERAL2[13] = {8275, 8276, 8277, 8278, 8279, 8280, 8281, 8282, 8283, 8284, 8285, 8286, 8287};
const int16_t ids_PICKOFF_GENERAL3[4] = {7895, 7896, 7897, 7898};
const int16_t ids_PICKOFF_BASE11[8] = {8288, 8289, 8290, 8291, 8292, 8293, 8294, 8295};
const int16_t ids_PICKOFF_BASE12[8] = {8296, 8297, 8298, 8299, 8300, 8301, 8302, 8303};
const int16_t ids_PICKOFF_BASE13[4] = {8304, 8305, 8306, 8307};
const int16_t ids_PICKOFF_BASE21[3] = {8308, 8309, 8310};
const int16_t ids_PICKOFF_BASE22[8] = {8311, 8312, 8313, 8314, 8315, 8316, 8317, 8318};
const int16_t ids_PICKOFF_BASE23[4] = {8319, 8320, 8321, 8322};
const int16_t ids_PICKOFF_BASE31[4] = {8323, 8324, 8325, 8326};
// These ids do not continue those of ids_PICKOFF_BASE31, which end at 8326. PICKOFF_DONE3 has 8327
// and 8328 and GOODHIT has 8330 to 8338, so the block for this group starts only at 8339.
const int16_t ids_PICKOFF_BASE32[8] = {8339, 8340, 8341, 8342, 8343, 8344, 8345, 8346};
const int16_t ids_PICKOFF_BASE33[4] = {8347, 8348, 8349, 8350};
const int16_t ids_PICKOFF_DONE3[2] = {8327, 8328};
const int16_t ids_PICKOFF_DONE[7] = {8351, 8352, 8353, 8354, 8355, 8356, 8357};
const int16_t ids_RUNDOWN[3] = {8358, 8359, 8360};
// Shared by the LONGBALL and LONGBALL_DERBY rows. The first list covers all 17 values, while the
// second leaves out value 12, phrase 1284.
const int16_t ids_LONGBALL[17] = {1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286, 1287, 1288};
const int16_t ids_HOMERUN_LOADED[2] = {1807, 1808};
const int16_t ids_HOMERUN_HOME[20] = {8361, 8362, 8363, 8364, 8365, 8366, 8367, 8368, 8369, 8370, 8371, 8372, 8373, 8374, 8375, 8376, 8377, 8378, 8379, 8380};
const int16_t ids_NOHOMERUN0[2] = {1289, 1290};
// The numbers 1292 and 1295 are left out of the run, so value 1 is 1293 and value 3 is 1296.
const int16_t ids_NOHOMERUN3[5] = {1291, 1293, 1294, 1296, 1297};
// Five rows share these 31 phrases: CATCH, CATCH1, CATCH0, CATCHM1 and CATCHM2. Their lists name
// positions in this array, so an id inserted at the front would shift what all of them say.
const int16_t ids_CATCH[31] = {1302, 1303, 1304, 1305, 1306, 1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1316, 1317, 1318, 1319, 1320, 1321, 1322, 1323, 1324, 1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332};
const int16_t ids_DROP[7] = {8381, 8382, 8383, 8384, 8385, 8386, 8387};
// The narrower TAG lists cut this array into stretches: values 0 and 1, 2 to 7, 8 to 11 and 13 to
// 29. Value 12, phrase 1345, and values 30 to 34 are in none of them and can only be picked
// through the full TAG list.
const int16_t ids_TAG[35] = {1333, 1334, 1335, 1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348, 1349, 1350, 1351, 1352, 1353, 1354, 1355, 1356, 1357, 1358, 1359, 1360, 1361, 1362, 1363, 1364, 1365, 1366, 1367};
// THROW0 to THROW4 take neighbouring stretches of this array, with 5, 8, 9, 9 and 10 values. That
// makes 41 of the 42; value 0, phrase 1368, is left to the full THROW list.
const int16_t ids_THROW[42] = {1368, 1369, 1370, 1371, 1372, 1373, 1374, 1375, 1376, 1377, 1378, 1379, 1380, 1381, 1382, 1383, 1384, 1385, 1386, 1387, 1388, 1389, 1390, 1391, 1392, 1393, 1394, 1395, 1396, 1397, 1398, 1399, 1400, 1401, 1402, 1403, 1404, 1405, 1406, 1407, 1408, 1409};
const int16_t ids_FOUL0[8] = {8388, 8389, 8390, 8391, 8392, 8393, 8394, 8395};
const int16_t ids_FOUL1[6] = {8396, 8397, 8398, 8399, 8400, 8401};
const int16_t ids_SAFE0[3] = {8402, 8403, 8404};
const int16_t ids_SAFE1[3] = {8405, 8406, 8407};
const int16_t ids_SAFE2[3] = {8408, 8409, 8410};
const int16_t ids_SAFE3[3] = {8411, 8412, 8413};
const int16_t ids_HIT_CALL[13] = {8414, 8415, 8416, 8417, 8418, 8419, 8420, 8421, 8422, 8423, 8424, 8425, 8426};
const int16_t ids_HIT_SIX[6] = {8427, 8428, 8429, 8430, 8431, 8432};
const int16_t ids_HIT_DOUBLE[10] = {8433, 8434, 8435, 8436, 8437, 8438, 8439, 8440, 8441, 8442};
const int16_t ids_HIT_TRIPLE[9] = {8443, 8444, 8445, 8446, 8447, 8448, 8449, 8450, 8451};
const int16_t ids_HR_TWO[2] = {1803, 1804};
const int16_t ids_HR_THREE[2] = {1805, 1806};
const int16_t ids_HR_CALL[3] = {1765, 1766, 1767};
const int16_t ids_BUNT[6] = {1815, 1816, 1817, 1818, 1819, 1820};
const int16_t ids_BUNTPLAY2[7] = {8452, 8453, 8454, 8455, 8456, 8457, 8458};
// The two ids are not neighbours, so the second has to be looked up: value 1 is 1906 and not 1903.
const int16_t ids_DOUBLEPLAY_SHORT[2] = {1902, 1906};
const int16_t ids_TRIPLEPLAY1[5] = {8459, 8460, 8461, 8462, 8463};
const int16_t ids_TRIPLEPLAY2[8] = {8464, 8465, 8466, 8467, 8468, 8469, 8470, 8471};
const int16_t ids_ERROR[6] = {1912, 1913, 1914, 1915, 1916, 1917};
const int16_t ids_LASTOUT_GAMEOVER[15] = {1940, 1941, 1942, 1943, 1944, 1945, 1946, 1947, 1948, 1949, 1950, 1951, 1952, 1953, 1954};
const int16_t ids_LASTOUT_ALL[2] = {1918, 1919};
// The LASTOUT arrays from ALL to NONE share the stretch 1918 to 1935. The ids 1924 and 1934 are in
// none of them, which is why LASTOUT_THIRD begins at 1925 and LASTOUT_NONE ends with a jump from
// 1933 to 1935.
const int16_t ids_LASTOUT_TWO[4] = {1920, 1921, 1922, 1923};
const int16_t ids_LASTOUT_THIRD[2] = {1925, 1926};
const int16_t ids_LASTOUT_SECOND[3] = {1927, 1928, 1929};
const int16_t ids_LASTOUT_NONEFLAG[2] = {1930, 1931};
const int16_t ids_LASTOUT_NONE[3] = {1932, 1933, 1935};
const int16_t ids_SUBPRE_CLUB[8] = {8472, 8473, 8474, 8475, 8476, 8477, 8478, 8479};
const int16_t ids_SUBPRE_13[13] = {8480, 8481, 8482, 8483, 8484, 8485, 8486, 8487, 8488, 8489, 8490, 8491, 8492};
const int16_t ids_SUBPRE_10[8] = {8493, 8494, 8495, 8496, 8497, 8498, 8499, 8500};
// Split by three lists without overlap: values 0 to 3, 4 to 10 and 11 to 12, that is 4 + 7 + 2 =
// 13. A phrase added at the end must also be added to one of those ranges, and to that row's
// total, before a narrow pick can give it.
const int16_t ids_COLLISION[13] = {9590, 9591, 9592, 9593, 9594, 9595, 9596, 9597, 9598, 9599, 9600, 9601, 9602};
const int16_t ids_STEAL_GENERAL[4] = {8501, 8502, 8503, 8504};
const int16_t ids_DERBY_EXCLAIM[3] = {8505, 8506, 8507};
const int16_t ids_DERBY_REACT[9] = {8508, 8509, 8510, 8511, 8512, 8513, 8514, 8515, 8516};
const int16_t ids_HOMER_LONG[24] = {8517, 8518, 8519, 8520, 8521, 8522, 8523, 8524, 8525, 8526, 8527, 8528, 8529, 8530, 8531, 8532, 8533, 8534, 8535, 8536, 8537, 8538, 8539, 8540};
const int16_t ids_HOMER_LONG2[24] = {8541, 8542, 8543, 8544, 8545, 8546, 8547, 8548, 8549, 8550, 8551, 8552, 8553, 8554, 8555, 8556, 8557, 8558, 8559, 8560, 8561, 8562, 8563, 8564};
const int16_t ids_DERBYBATTER[6] = {8565, 8566, 8567, 8568, 8569, 8570};
const int16_t ids_DERBYBATTER_FLAG[3] = {8571, 8572, 8573};
const int16_t ids_DERBYBATTER_NEXT[3] = {8574, 8575, 8576};
// These ids are not in rising order: 7237 and 7242 stand between 7156 and 7157. The weights in
// list_DERBY_SIX and list_DERBY_SIXEXTRA belong to positions, so sorting the ids would give the
// weights to other phrases.
const int16_t ids_DERBY_SIX[6] = {7156, 7237, 7242, 7157, 7158, 7159};
const int16_t ids_DERBYINTRO1[5] = {8577, 8578, 8579, 8580, 8581};
const int16_t ids_DERBYINTRO2[2] = {8582, 8583};
const int16_t ids_DERBYINTRO[17] = {8584, 8585, 8586, 8587, 8588, 8589, 8590, 8591, 8592, 8593, 8594, 8595, 8596, 8597, 8598, 8599, 8600};
const int16_t ids_DERBYINTRO_AFTER[3] = {8601, 8602, 8603};
const int16_t ids_SCORES_MANY[2] = {7198, 7199};
const int16_t ids_SCORES[2] = {7195, 7197};
const int16_t ids_PRE_SACBUNT[27] = {8604, 8605, 8606, 8607, 8608, 8609, 8610, 8611, 8612, 8613, 8614, 8615, 8616, 8617, 8618, 8619, 8620, 8621, 8622, 8623, 8624, 8625, 8626, 8627, 8628, 8629, 8630};
const int16_t ids_PRE_SQUEEZE[17] = {8631, 8632, 8633, 8634, 8635, 8636, 8637, 8638, 8639, 8640, 8641, 8642, 8643, 8644, 8645, 8646, 8647};
const int16_t ids_PRE_WALK[6] = {8648, 8649, 8650, 8651, 8652, 8653};
const int16_t ids_PRE_WALK0[9] = {8654, 8655, 8656, 8657, 8658, 8659, 8660, 8661, 8662};
const int16_t ids_PRE_TAKE[16] = {8663, 8664, 8665, 8666, 8667, 8668, 8669, 8670, 8671, 8672, 8673, 8674, 8675, 8676, 8677, 8678};
const int16_t ids_PRE_MOVEBEHIND[10] = {7995, 7996, 7997, 7998, 7999, 8000, 8001, 8002, 8003, 8004};
const int16_t ids_PRE_MOVE[21] = {8679, 8680, 8681, 8682, 8683, 8684, 8685, 8686, 8687, 8688, 8689, 8690, 8691, 8692, 8693, 8694, 8695, 8696, 8697, 8698, 8699};
// This block of 36 ids, 7900 to 7935, lies well below those of the other PRE groups around it, and
// ends directly before the crowd phrases by place, which start at 7936. It cannot grow by just
// counting on.
const int16_t ids_PRE_SACFLY[36] = {7900, 7901, 7902, 7903, 7904, 7905, 7906, 7907, 7908, 7909, 7910, 7911, 7912, 7913, 7914, 7915, 7916, 7917, 7918, 7919, 7920, 7921, 7922, 7923, 7924, 7925, 7926, 7927, 7928, 7929, 7930, 7931, 7932, 7933, 7934, 7935};
const int16_t ids_PRE_BUNT4HIT[11] = {8700, 8701, 8702, 8703, 8704, 8705, 8706, 8707, 8708, 8709, 8710};
const int16_t ids_PRE_HITNRUN[21] = {8711, 8712, 8713, 8714, 8715, 8716, 8717, 8718, 8719, 8720, 8721, 8722, 8723, 8724, 8725, 8726, 8727, 8728, 8729, 8730, 8731};
const int16_t ids_POSTSAC_A[11] = {8732, 8733, 8734, 8735, 8736, 8737, 8738, 8739, 8740, 8741, 8742};
const int16_t ids_POSTSAC_DE[3] = {8743, 8744, 8745};
const int16_t ids_POSTSAC_D[5] = {8746, 8747, 8748, 8749, 8750};
const int16_t ids_POSTSAC[17] = {8751, 8752, 8753, 8754, 8755, 8756, 8757, 8758, 8759, 8760, 8761, 8762, 8763, 8764, 8765, 8766, 8767};
const int16_t ids_POSTSAC_C1[5] = {8768, 8769, 8770, 8771, 8772};
const int16_t ids_POSTSAC_C4[4] = {8773, 8774, 8775, 8776};
const int16_t ids_POSTSAC_C2[2] = {8777, 8778};
const int16_t ids_POST_HITNRUN[21] = {8779, 8780, 8781, 8782, 8783, 8784, 8785, 8786, 8787, 8788, 8789, 8790, 8791, 8792, 8793, 8794, 8795, 8796, 8797, 8798, 8799};
const int16_t ids_POST_BUNT4HIT[13] = {8800, 8801, 8802, 8803, 8804, 8805, 8806, 8807, 8808, 8809, 8810, 8811, 8812};
const int16_t ids_POST_SACFLYSCORE[15] = {8813, 8814, 8815, 8816, 8817, 8818, 8819, 8820, 8821, 8822, 8823, 8824, 8825, 8826, 8827};
const int16_t ids_POST_SACFLYSCORE0[9] = {8828, 8829, 8830, 8831, 8832, 8833, 8834, 8835, 8836};
const int16_t ids_POST_SACFLYNOSCORE[13] = {8837, 8838, 8839, 8840, 8841, 8842, 8843, 8844, 8845, 8846, 8847, 8848, 8849};
const int16_t ids_RELIEF_SHORT[5] = {8850, 8851, 8852, 8853, 8854};
const int16_t ids_RELIEF[32] = {8855, 8856, 8857, 8858, 8859, 8860, 8861, 8862, 8863, 8864, 8865, 8866, 8867, 8868, 8869, 8870, 8871, 8872, 8873, 8874, 8875, 8876, 8877, 8878, 8879, 8880, 8881, 8882, 8883, 8884, 8885, 8886};
const int16_t ids_SINGLE_ANY[16] = {8887, 8888, 8889, 8890, 8891, 8892, 8893, 8894, 8895, 8896, 8897, 8898, 8899, 8900, 8901, 8902};
const int16_t ids_SINGLE1[10] = {8903, 8904, 8905, 8906, 8907, 8908, 8909, 8910, 8911, 8912};
const int16_t ids_SINGLE2[18] = {8913, 8914, 8915, 8916, 8917, 8918, 8919, 8920, 8921, 8922, 8923, 8924, 8925, 8926, 8927, 8928, 8929, 8930};
const int16_t ids_SINGLE3[13] = {8931, 8932, 8933, 8934, 8935, 8936, 8937, 8938, 8939, 8940, 8941, 8942, 8943};
const int16_t ids_SINGLE_DIR1[15] = {8944, 8945, 8946, 8947, 8948, 8949, 8950, 8951, 8952, 8953, 8954, 8955, 8956, 8957, 8958};
const int16_t ids_SINGLE_DIR2[12] = {8959, 8960, 8961, 8962, 8963, 8964, 8965, 8966, 8967, 8968, 8969, 8970};
const int16_t ids_SINGLE_DIR3[16] = {8971, 8972, 8973, 8974, 8975, 8976, 8977, 8978, 8979, 8980, 8981, 8982, 8983, 8984, 8985, 8986};
const int16_t ids_SINGLE_DIR4[12] = {8987, 8988, 8989, 8990, 8991, 8992, 8993, 8994, 8995, 8996, 8997, 8998};
const int16_t ids_DOUBLE_B1[6] = {8999, 9000, 9001, 9002, 9003, 9004};
const int16_t ids_DOUBLE_B2[6] = {9005, 9006, 9007, 9008, 9009, 9010};
const int16_t ids_DOUBLE_C[2] = {9011, 9012};
const int16_t ids_DOUBLE_A[13] = {9013, 9014, 9015, 9016, 9017, 9018, 9019, 9020, 9021, 9022, 9023, 9024, 9025};
const int16_t ids_TRIPLE_A0[13] = {9026, 9027, 9028, 9029, 9030, 9031, 9032, 9033, 9034, 9035, 9036, 9037, 9038};
const int16_t ids_TRIPLE_AB[5] = {9039, 9040, 9041, 9042, 9043};
const int16_t ids_HOMER_FLAG[4] = {9044, 9045, 9046, 9047};
const int16_t ids_HOMER_M1[5] = {9048, 9049, 9050, 9051, 9052};
const int16_t ids_HOMER_VIS[12] = {9053, 9054, 9055, 9056, 9057, 9058, 9059, 9060, 9061, 9062, 9063, 9064};
const int16_t ids_HOMER_HOME[12] = {9065, 9066, 9067, 9068, 9069, 9070, 9071, 9072, 9073, 9074, 9075, 9076};
const int16_t ids_STEAL_RUNNING[17] = {9077, 9078, 9079, 9080, 9081, 9082, 9083, 9084, 9085, 9086, 9087, 9088, 9089, 9090, 9091, 9092, 9093};
const int16_t ids_STEAL_SAFE[21] = {9130, 9131, 9132, 9133, 9134, 9135, 9136, 9137, 9138, 9139, 9140, 9141, 9142, 9143, 9144, 9145, 9146, 9147, 9148, 9149, 9150};
const int16_t ids_STEAL_CAUGHT[26] = {9151, 9152, 9153, 9154, 9155, 9156, 9157, 9158, 9159, 9160, 9161, 9162, 9163, 9164, 9165, 9166, 9167, 9168, 9169, 9170, 9171, 9172, 9173, 9174, 9175, 9176};
const int16_t ids_STEAL_RUNDOWN[8] = {9094, 9095, 9096, 9097, 9098, 9099, 9100, 9101};
// The GOODHIT0 list takes values 0 to 4 and the GOODHIT1 list values 5 to 8, so the boundary lies
// between phrases 8334 and 8335. A change of order across it moves a line from one situation to
// the other.
const int16_t ids_GOODHIT[9] = {8330, 8331, 8332, 8333, 8334, 8335, 8336, 8337, 8338};
const int16_t ids_GOODPLAY[6] = {9102, 9103, 9104, 9105, 9106, 9107};
const int16_t ids_GOODPLAY0[6] = {9177, 9178, 9179, 9180, 9181, 9182};
// Besides DOUBLEPLAY, the rows DP_DETAIL_A3 and DP_DETAIL read this array too. Only DP_DETAIL_E
// has an array of its own, so an edit here changes three groups.
const int16_t ids_DOUBLEPLAY[19] = {9109, 9110, 9111, 9112, 9113, 9114, 9115, 9116, 9117, 9118, 9119, 9120, 9121, 9122, 9123, 9124, 9125, 9126, 9127};
const int16_t ids_DP_DETAIL_E[20] = {9183, 9184, 9185, 9186, 9187, 9188, 9189, 9190, 9191, 9192, 9193, 9194, 9195, 9196, 9197, 9198, 9199, 9200, 9201, 9202};
const int16_t ids_GROUNDOUT[24] = {9203, 9204, 9205, 9206, 9207, 9208, 9209, 9210, 9211, 9212, 9213, 9214, 9215, 9216, 9217, 9218, 9219, 9220, 9221, 9222, 9223, 9224, 9225, 9226};
const int16_t ids_GROUNDOUT1[17] = {9227, 9228, 9229, 9230, 9231, 9232, 9233, 9234, 9235, 9236, 9237, 9238, 9239, 9240, 9241, 9242, 9243};
const int16_t ids_GROUNDOUT2[18] = {9244, 9245, 9246, 9247, 9248, 9249, 9250, 9251, 9252, 9253, 9254, 9255, 9256, 9257, 9258, 9259, 9260, 9261};
const int16_t ids_GROUNDOUT3[15] = {9262, 9263, 9264, 9265, 9266, 9267, 9268, 9269, 9270, 9271, 9272, 9273, 9274, 9275, 9276};
const int16_t ids_GROUNDOUTX[20] = {9277, 9278, 9279, 9280, 9281, 9282, 9283, 9284, 9285, 9286, 9287, 9288, 9289, 9290, 9291, 9292, 9293, 9294, 9295, 9296};
const int16_t ids_LINEDRIVEOUT[25] = {9297, 9298, 9299, 9300, 9301, 9302, 9303, 9304, 9305, 9306, 9307, 9308, 9309, 9310, 9311, 9312, 9313, 9314, 9315, 9316, 9317, 9318, 9319, 9320, 9321};
const int16_t ids_FLYROUTINE[20] = {9322, 9323, 9324, 9325, 9326, 9327, 9328, 9329, 9330, 9331, 9332, 9333, 9334, 9335, 9336, 9337, 9338, 9339, 9340, 9341};
const int16_t ids_DIVING[26] = {9342, 9343, 9344, 9345, 9346, 9347, 9348, 9349, 9350, 9351, 9352, 9353, 9354, 9355, 9356, 9357, 9358, 9359, 9360, 9361, 9362, 9363, 9364, 9365, 9366, 9367};
const int16_t ids_REPLAY[12] = {9368, 9369, 9370, 9371, 9372, 9373, 9374, 9375, 9376, 9377, 9378, 9379};
// Position 6, phrase 13068, is the one that list_HBP weights most heavily. Keep that id at its
// position, or move the weight along with it.
const int16_t ids_HBP[10] = {13062, 13063, 13064, 13065, 13066, 13067, 13068, 13069, 13070, 13071};
const int16_t ids_HBP_LEADIN[19] = {9380, 9381, 9382, 9383, 9384, 9385, 9386, 9387, 9388, 9389, 9390, 9391, 9392, 9393, 9394, 9395, 9396, 9397, 9398};
const int16_t ids_WALK1[10] = {9399, 9400, 9401, 9402, 9403, 9404, 9405, 9406, 9407, 9408};
const int16_t ids_WALK2[3] = {9409, 9410, 9411};
const int16_t ids_WALK7[3] = {9412, 9413, 9414};
const int16_t ids_WALK_REMARK1[20] = {9415, 9416, 9417, 9418, 9419, 9420, 9421, 9422, 9423, 9424, 9425, 9426, 9427, 9428, 9429, 9430, 9431, 9432, 9433, 9434};
const int16_t ids_WALK_REMARK2[20] = {9435, 9436, 9437, 9438, 9439, 9440, 9441, 9442, 9443, 9444, 9445, 9446, 9447, 9448, 9449, 9450, 9451, 9452, 9453, 9454};
const int16_t ids_K_MANY[10] = {9455, 9456, 9457, 9458, 9459, 9460, 9461, 9462, 9463, 9464};
const int16_t ids_KLOOK_ROW1[22] = {9465, 9466, 9467, 9468, 9469, 9470, 9471, 9472, 9473, 9474, 9475, 9476, 9477, 9478, 9479, 9480, 9481, 9482, 9483, 9484, 9485, 9486};
const int16_t ids_KLOOK_ROW2[22] = {9487, 9488, 9489, 9490, 9491, 9492, 9493, 9494, 9495, 9496, 9497, 9498, 9499, 9500, 9501, 9502, 9503, 9504, 9505, 9506, 9507, 9508};
const int16_t ids_KLOOK_REMARK[20] = {9509, 9510, 9511, 9512, 9513, 9514, 9515, 9516, 9517, 9518, 9519, 9520, 9521, 9522, 9523, 9524, 9525, 9526, 9527, 9528};
const int16_t ids_KSWING[22] = {9529, 9530, 9531, 9532, 9533, 9534, 9535, 9536, 9537, 9538, 9539, 9540, 9541, 9542, 9543, 9544, 9545, 9546, 9547, 9548, 9549, 9550};
const int16_t ids_KSWING_LOW[8] = {9551, 9552, 9553, 9554, 9555, 9556, 9557, 9558};
const int16_t ids_KSWING_REMARK[18] = {9559, 9560, 9561, 9562, 9563, 9564, 9565, 9566, 9567, 9568, 9569, 9570, 9571, 9572, 9573, 9574, 9575, 9576};
const int16_t ids_KPRESSURE[20] = {9603, 9604, 9605, 9606, 9607, 9608, 9609, 9610, 9611, 9612, 9613, 9614, 9615, 9616, 9617, 9618, 9619, 9620, 9621, 9622};
const int16_t ids_KPRESSURE_REMARK[16] = {9623, 9624, 9625, 9626, 9627, 9628, 9629, 9630, 9631, 9632, 9633, 9634, 9635, 9636, 9637, 9638};
// The third phrase, 1175, is also value 9 of ids_CALL. None of the narrower CALL lists contains
// value 9, so besides this group only a pick over the whole CALL list gives it.
const int16_t ids_KCOUNT_MANY[3] = {1241, 1242, 1175};
const int16_t ids_WALKSTATE[6] = {9577, 9578, 9579, 9580, 9581, 9582};
// Nine rows use this array, CALL itself and eight narrower ones. The lists hold positions, so a
// phrase is found as 1166 plus the value: 14 is 1180 and 69 is 1235. Values 1, 6 to 13 and 15 to
// 17 occur only in the full list.
const int16_t ids_CALL[70] = {1166, 1167, 1168, 1169, 1170, 1171, 1172, 1173, 1174, 1175, 1176, 1177, 1178, 1179, 1180, 1181, 1182, 1183, 1184, 1185, 1186, 1187, 1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195, 1196, 1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217, 1218, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1229, 1230, 1231, 1232, 1233, 1234, 1235};
const int16_t ids_SWING_REMARK[13] = {9639, 9640, 9641, 9642, 9643, 9644, 9645, 9646, 9647, 9648, 9649, 9650, 9651};
const int16_t ids_EDGE_REMARK[8] = {9652, 9653, 9654, 9655, 9656, 9657, 9658, 9659};
// FORM0 and FORM2 together fill 9660 to 9706, right up to the player facts that PBP_SayPlayerFact
// counts from 9707. Neither can be extended by running on into the next number.
const int16_t ids_FORM0[37] = {9660, 9661, 9662, 9663, 9664, 9665, 9666, 9667, 9668, 9669, 9670, 9671, 9672, 9673, 9674, 9675, 9676, 9677, 9678, 9679, 9680, 9681, 9682, 9683, 9684, 9685, 9686, 9687, 9688, 9689, 9690, 9691, 9692, 9693, 9694, 9695, 9696};
// The other FORM arrays, 1 and 3 to 7, lie in a second stretch from 11092 to 11262. It starts
// directly after the park facts, whose highest id in PBP_BuildStadiumInfo is 10324 + 767 = 11091.
const int16_t ids_FORM1[21] = {11092, 11093, 11094, 11095, 11096, 11097, 11098, 11099, 11100, 11101, 11102, 11103, 11104, 11105, 11106, 11107, 11108, 11109, 11110, 11111, 11112};
const int16_t ids_FORM2[10] = {9697, 9698, 9699, 9700, 9701, 9702, 9703, 9704, 9705, 9706};
const int16_t ids_FORM3[24] = {11113, 11114, 11115, 11116, 11117, 11118, 11119, 11120, 11121, 11122, 11123, 11124, 11125, 11126, 11127, 11128, 11129, 11130, 11131, 11132, 11133, 11134, 11135, 11136};
const int16_t ids_FORM4[28] = {11137, 11138, 11139, 11140, 11141, 11142, 11143, 11144, 11145, 11146, 11147, 11148, 11149, 11150, 11151, 11152, 11153, 11154, 11155, 11156, 11157, 11158, 11159, 11160, 11161, 11162, 11163, 11164};
const int16_t ids_FORM5[46] = {11165, 11166, 11167, 11168, 11169, 11170, 11171, 11172, 11173, 11174, 11175, 11176, 11177, 11178, 11179, 11180, 11181, 11182, 11183, 11184, 11185, 11186, 11187, 11188, 11189, 11190, 11191, 11192, 11193, 11194, 11195, 11196, 11197, 11198, 11199, 11200, 11201, 11202, 11203, 11204, 11205, 11206, 11207, 11208, 11209, 11210};
const int16_t ids_FORM6[21] = {11211, 11212, 11213, 11214, 11215, 11216, 11217, 11218, 11219, 11220, 11221, 11222, 11223, 11224, 11225, 11226, 11227, 11228, 11229, 11230, 11231};
const int16_t ids_FORM7[31] = {11232, 11233, 11234, 11235, 11236, 11237, 11238, 11239, 11240, 11241, 11242, 11243, 11244, 11245, 11246, 11247, 11248, 11249, 11250, 11251, 11252, 11253, 11254, 11255, 11256, 11257, 11258, 11259, 11260, 11261, 11262};
const int16_t ids_PITCHKIND1[24] = {11263, 11264, 11265, 11266, 11267, 11268, 11269, 11270, 11271, 11272, 11273, 11274, 11275, 11276, 11277, 11278, 11279, 11280, 11281, 11282, 11283, 11284, 11285, 11286};
const int16_t ids_PITCHKIND2[19] = {11287, 11288, 11289, 11290, 11291, 11292, 11293, 11294, 11295, 11296, 11297, 11298, 11299, 11300, 11301, 11302, 11303, 11304, 11305};
// The PITCHKIND ids break off at 11305 and go on here at 11420. Part of the gap is used by the
// special players' comments, which PBP_BuildSpecialPlayerComment counts from 11314.
const int16_t ids_PITCHKIND3[17] = {11420, 11421, 11422, 11423, 11424, 11425, 11426, 11427, 11428, 11429, 11430, 11431, 11432, 11433, 11434, 11435, 11436};
const int16_t ids_PITCHKIND4[20] = {11437, 11438, 11439, 11440, 11441, 11442, 11443, 11444, 11445, 11446, 11447, 11448, 11449, 11450, 11451, 11452, 11453, 11454, 11455, 11456};
const int16_t ids_PITCHKIND5[19] = {11457, 11458, 11459, 11460, 11461, 11462, 11463, 11464, 11465, 11466, 11467, 11468, 11469, 11470, 11471, 11472, 11473, 11474, 11475};
const int16_t ids_PITCHKIND6[16] = {11476, 11477, 11478, 11479, 11480, 11481, 11482, 11483, 11484, 11485, 11486, 11487, 11488, 11489, 11490, 11491};
const int16_t ids_PITCHKIND7[15] = {11492, 11493, 11494, 11495, 11496, 11497, 11498, 11499, 11500, 11501, 11502, 11503, 11504, 11505, 11506};
const int16_t ids_PITCHKIND8[18] = {11507, 11508, 11509, 11510, 11511, 11512, 11513, 11514, 11515, 11516, 11517, 11518, 11519, 11520, 11521, 11522, 11523, 11524};
// The ZONE_OUT lists are overlapping windows over these 34 phrases, so neighbours in the array are
// shared by several groups. Value 33, phrase 7137, lies outside every window and is given only by
// the full list.
const int16_t ids_ZONE_OUT[34] = {7104, 7105, 7106, 7107, 7108, 7109, 7110, 7111, 7112, 7113, 7114, 7115, 7116, 7117, 7118, 7119, 7120, 7121, 7122, 7123, 7124, 7125, 7126, 7127, 7128, 7129, 7130, 7131, 7132, 7133, 7134, 7135, 7136, 7137};
const int16_t ids_ZONE_M2[3] = {9583, 9584, 9585};
const int16_t ids_ZONE_M4[4] = {9586, 9587, 9588, 9589};
const int16_t ids_ZONE_TEN[10] = {11525, 11526, 11527, 11528, 11529, 11530, 11531, 11532, 11533, 11534};

// A list is read in threes: first value, last value and the weight of each value in that range.
// The total in the group's row is the sum over all values, here 24 * 1. PBP_Pick passes that total
// along with the list, so the two must be changed together.
const int8_t list_OPEN_GENERAL[] = {0, 23, 1};
const int8_t list_OPEN_DAY[] = {0, 6, 1};
const int8_t list_OPEN_NIGHT[] = {0, 9, 1};
const int8_t list_OPEN_SERIES[] = {0, 7, 1};
const int8_t list_OPEN_PLAYOFF1A[] = {0, 8, 1};
const int8_t list_OPEN_PLAYOFF1B[] = {0, 5, 1};
const int8_t list_OPEN_PLAYOFF2[] = {0, 15, 1};
const int8_t list_OPEN_PLAYOFF03[] = {0, 12, 1};
const int8_t list_GAME_DAY[] = {0, 3, 1};
const int8_t list_GAME_NIGHT[] = {0, 3, 1};
// The coin lists have no ids behind them. gamephrase adds the picked 0 or 1 to a computed id, so a
// third value here would run into the phrases of the next playoff game.
const int8_t list_COIN_ROUND1A[] = {0, 1, 1};
const int8_t list_COIN_ROUND1B[] = {0, 1, 1};
const int8_t list_COIN_ROUND2[] = {0, 1, 1};
const int8_t list_CLUBCOMMENT_DAY[] = {0, 8, 1};
const int8_t list_CLUBCOMMENT_NIGHT[] = {0, 10, 1};
const int8_t list_CLOSING[] = {0, 16, 1};
// Stops at value 10 although the array has 17 phrases, so a club comment can end on 7373 to 7383
// only. The total in its row is 11 for that reason, while its count stays 17.
const int8_t list_CLOSING_CLUB[] = {0, 10, 1};
const int8_t list_CLOSING_PITCHER[] = {0, 16, 1};
const int8_t list_PITCHERCOMMENT_DAY[] = {0, 16, 1};
const int8_t list_PITCHERCOMMENT_NIGHT[] = {0, 8, 1};
const int8_t list_FACT_GENERAL00[] = {0, 7, 1};
const int8_t list_FACT_GENERAL01[] = {0, 6, 1};
const int8_t list_FACT_GENERAL02[] = {0, 7, 1};
const int8_t list_FACT_GENERAL03[] = {0, 7, 1};
const int8_t list_FACT_GENERAL10[] = {0, 8, 1};
const int8_t list_FACT_GENERAL11[] = {0, 7, 1};
const int8_t list_FACT_GENERAL12[] = {0, 6, 1};
const int8_t list_FACT_GENERAL13[] = {0, 7, 1};
const int8_t list_PLAYERFORM1[] = {0, 7, 1};
const int8_t list_PLAYERFORM2[] = {0, 6, 1};
const int8_t list_PLAYERFORM3[] = {0, 7, 1};
const int8_t list_PLAYERFORM4[] = {0, 4, 1};
const int8_t list_TEAMFORM1[] = {0, 3, 1};
const int8_t list_TEAMFORM2[] = {0, 2, 1};
const int8_t list_TEAMFORM3[] = {0, 4, 1};
const int8_t list_TEAMFORM4[] = {0, 5, 1};
const int8_t list_TEAMFORM5[] = {0, 3, 1};
const int8_t list_QUICKSTART[] = {0, 4, 1};
const int8_t list_TIE_LATE[] = {0, 15, 1};
const int8_t list_TIE_EARLY[] = {0, 3, 1};
const int8_t list_OFFENSE_GOOD1[] = {0, 36, 1};
const int8_t list_OFFENSE_GOOD2[] = {0, 13, 1};
const int8_t list_OFFENSE_BAD1[] = {0, 28, 1};
const int8_t list_OFFENSE_BAD2[] = {0, 22, 1};
// Five single values of weight 10 each add up to the total of 50. The odds are the same as for one
// range 0 to 4 with weight 1 and a total of 5.
const int8_t list_STRETCH[] = {0, 0, 10, 1, 1, 10, 2, 2, 10, 3, 3, 10, 4, 4, 10};
const int8_t list_VARIANT_AHEAD[] = {0, 7, 1};
const int8_t list_VARIANT_BEHIND[] = {0, 7, 1};
const int8_t list_FACT_LEADIN[] = {0, 9, 1};
const int8_t list_FACT_CLOSING[] = {0, 21, 1};
const int8_t list_NICK_LEADIN[] = {0, 9, 1};
const int8_t list_NICKNAME[] = {0, 90, 1};
const int8_t list_SPONSOR[] = {0, 90, 1};
const int8_t list_WEATHER_OVERCAST_WINDY[] = {0, 7, 1};
const int8_t list_WEATHER_OVERCAST_CALM[] = {0, 7, 1};
const int8_t list_WEATHER_CLEAR_WINDY[] = {0, 9, 1};
const int8_t list_WEATHER_CLEAR_CALM[] = {0, 11, 1};
const int8_t list_WEATHER_NIGHT_WINDY[] = {0, 7, 1};
const int8_t list_WEATHER_NIGHT_CALM[] = {0, 9, 1};
// The crowd comment does not use this list: it passes the place straight to PBP_SayAt. The list
// and its total of 33 matter only to a random pick through PBP_Pick.
const int8_t list_CROWD_CLUB1[] = {0, 32, 1};
const int8_t list_CROWD_CLUB3[] = {0, 65, 1};
const int8_t list_CROWD_KIND1[] = {0, 39, 1};
const int8_t list_CROWD_KIND3[] = {0, 31, 1};
// The weights are 2, 20, 2, 2, 1 and 1, which make the total of 28. Value 1, phrase 7783, thus
// comes up in 20 of 28 draws, and the row has no history to change those odds.
const int8_t list_LEADER_OPEN[] = {0, 0, 2, 1, 1, 20, 2, 2, 2, 3, 3, 2, 4, 4, 1, 5, 5, 1};
const int8_t list_LEADER_KIND3[] = {0, 2, 1};
const int8_t list_LEADER_KIND[] = {0, 3, 1};
const int8_t list_POSTGAME_CLASS1[] = {0, 6, 1};
const int8_t list_POSTGAME_CLASS2[] = {0, 9, 1};
const int8_t list_POSTGAME_CLASS3[] = {0, 8, 1};
const int8_t list_POSTGAME_CLASS4[] = {0, 6, 1};
// A draw of 0 to 3 with no phrase array in its row. PBP_Phrase returns -1 for such a group, so
// PBP_Say would queue nothing; the value from PBP_Pick is all it offers.
const int8_t list_CLUBLIST[] = {0, 3, 1};
const int8_t list_BATTERCLUB0[] = {0, 32, 1};
const int8_t list_BATTERCLUB1[] = {0, 32, 1};
const int8_t list_BATTERCLUB2[] = {0, 32, 1};
const int8_t list_BATTERCLUB3[] = {0, 32, 1};
const int8_t list_BATTER_GENERAL[] = {0, 9, 1};
const int8_t list_PICKOFF_GENERAL1[] = {0, 1, 1};
const int8_t list_PICKOFF_GENERAL2[] = {0, 12, 1};
const int8_t list_PICKOFF_GENERAL3[] = {0, 3, 1};
const int8_t list_PICKOFF_BASE11[] = {0, 7, 1};
const int8_t list_PICKOFF_BASE12[] = {0, 7, 1};
const int8_t list_PICKOFF_BASE13[] = {0, 3, 1};
const int8_t list_PICKOFF_BASE21[] = {0, 2, 1};
const int8_t list_PICKOFF_BASE22[] = {0, 7, 1};
const int8_t list_PICKOFF_BASE23[] = {0, 3, 1};
const int8_t list_PICKOFF_BASE31[] = {0, 3, 1};
const int8_t list_PICKOFF_BASE32[] = {0, 7, 1};
const int8_t list_PICKOFF_BASE33[] = {0, 3, 1};
const int8_t list_PICKOFF_DONE3[] = {0, 1, 1};
const int8_t list_PICKOFF_DONE[] = {0, 6, 1};
// Weights 3, 3 and 8 make the total of 14, so the last phrase, 8360, has more than half of the
// draws when its history is left aside.
const int8_t list_RUNDOWN[] = {0, 0, 3, 1, 1, 3, 2, 2, 8};
const int8_t list_LONGBALL[] = {0, 16, 1};
// Two ranges leave out value 12: twelve values from 0 to 11 and four from 13 to 16 make the total
// of 16. The count in the row is still 17, the length of the shared array.
const int8_t list_LONGBALL_DERBY[] = {0, 11, 1, 13, 16, 1};
// The second phrase is three times as likely as the first: weights 1 and 3, total 4.
const int8_t list_HOMERUN_LOADED[] = {0, 0, 1, 1, 1, 3};
const int8_t list_HOMERUN_HOME[] = {0, 19, 1};
const int8_t list_NOHOMERUN0[] = {0, 1, 1};
const int8_t list_NOHOMERUN3[] = {0, 4, 1};
const int8_t list_CATCH[] = {0, 30, 1};
// Values 0 to 24 overlap the list for CATCHM1 at 24 and contain the whole of those for CATCH0 and
// CATCHM2. The groups separate situations and not phrases, so one line can be heard from several
// of them.
const int8_t list_CATCH1[] = {0, 24, 1};
const int8_t list_CATCH0[] = {0, 6, 1};
// Three single values, 24, 25 and 26, with weights 2, 1 and 3 and a total of 6. Through ids_CATCH
// they are the phrases 1326, 1327 and 1328.
const int8_t list_CATCHM1[] = {24, 24, 2, 25, 25, 1, 26, 26, 3};
// The same seven values as list_CATCH0. What sets the two groups apart is their history, since
// each row has its own array.
const int8_t list_CATCHM2[] = {0, 6, 1};
// The range ends at 5 while the array has seven phrases, so a pick gives 8381 to 8386. The total
// of 6 follows the list; the count of 7 follows the array and still lets PBP_Phrase return value
// 6.
const int8_t list_DROP[] = {0, 5, 1};
const int8_t list_TAG[] = {0, 34, 1};
// Weights 5 and 3 give the total of 8: phrase 1333 comes in five draws of eight and 1334 in three.
// The row has no history.
const int8_t list_TAG0[] = {0, 0, 5, 1, 1, 3};
const int8_t list_TAG1ONE[] = {2, 7, 1};
const int8_t list_TAG1MORE[] = {8, 11, 1};
// Begins at 13, so value 12 stays out, and ends at 29. That is 29 - 13 + 1 = 17 values, which is
// the total in the row.
const int8_t list_TAGOTHER[] = {13, 29, 1};
const int8_t list_THROW[] = {0, 41, 1};
// Starts at 1 and not at 0. The five values 1 to 5 are phrases 1369 to 1373; the lists for THROW1
// to THROW4 take over at 6, 14, 23 and 32.
const int8_t list_THROW0[] = {1, 5, 1};
const int8_t list_THROW1[] = {6, 13, 1};
const int8_t list_THROW2[] = {14, 22, 1};
const int8_t list_THROW3[] = {23, 31, 1};
// The last window ends at 41, the highest position of ids_THROW. A range that went further would
// give values for which PBP_Phrase answers -1, and nothing would be spoken.
const int8_t list_THROW4[] = {32, 41, 1};
const int8_t list_FOUL0[] = {0, 7, 1};
const int8_t list_FOUL1[] = {0, 5, 1};
const int8_t list_SAFE0[] = {0, 2, 1};
const int8_t list_SAFE1[] = {0, 2, 1};
const int8_t list_SAFE2[] = {0, 2, 1};
const int8_t list_SAFE3[] = {0, 2, 1};
const int8_t list_HIT_CALL[] = {0, 12, 1};
// The first three phrases have weight 2 and the last three weight 1, total 9. The three doubled
// ones together take six draws of nine.
const int8_t list_HIT_SIX[] = {0, 0, 2, 1, 1, 2, 2, 2, 2, 3, 3, 1, 4, 4, 1, 5, 5, 1};
const int8_t list_HIT_DOUBLE[] = {0, 9, 1};
const int8_t list_HIT_TRIPLE[] = {0, 8, 1};
const int8_t list_HR_TWO[] = {0, 1, 1};
const int8_t list_HR_THREE[] = {0, 1, 1};
const int8_t list_HR_CALL[] = {0, 2, 1};
const int8_t list_BUNT[] = {0, 5, 1};
const int8_t list_BUNT_FLAG[] = {0, 5, 1};
// Leaves out value 5, phrase 1820, which list_BUNT_FLAG includes. That single line is the whole
// difference between the two lists.
const int8_t list_BUNT_NOFLAG[] = {0, 4, 1};
const int8_t list_BUNTPLAY2[] = {0, 6, 1};
// Phrase 1902 has weight 3 and 1906 has weight 2, so they come three and two times in five.
const int8_t list_DOUBLEPLAY_SHORT[] = {0, 0, 3, 1, 1, 2};
const int8_t list_TRIPLEPLAY1[] = {0, 4, 1};
const int8_t list_TRIPLEPLAY2[] = {0, 7, 1};
const int8_t list_ERROR[] = {0, 5, 1};
const int8_t list_ERROR_NOFLAG[] = {0, 5, 1};
// Here the version with the flag is the shorter one: it leaves out value 5, phrase 1917, which
// list_ERROR_NOFLAG includes. In the BUNT pair it is the other way round.
const int8_t list_ERROR_FLAG[] = {0, 4, 1};
const int8_t list_LASTOUT_GAMEOVER[] = {0, 14, 1};
const int8_t list_LASTOUT_ALL[] = {0, 1, 1};
const int8_t list_LASTOUT_TWO[] = {0, 3, 1};
const int8_t list_LASTOUT_THIRD[] = {0, 1, 1};
const int8_t list_LASTOUT_SECOND[] = {0, 2, 1};
const int8_t list_LASTOUT_NONEFLAG[] = {0, 1, 1};
const int8_t list_LASTOUT_NONE[] = {0, 2, 1};
const int8_t list_SUBPRE_CLUB[] = {0, 7, 1};
const int8_t list_SUBPRE_13[] = {0, 12, 1};
const int8_t list_SUBPRE_10[] = {0, 7, 1};
const int8_t list_COLLISION[] = {0, 12, 1};
// The first of three ranges that together cover the thirteen phrases of ids_COLLISION exactly
// once. Shifting one boundary means shifting its neighbour and correcting both totals.
const int8_t list_COLLISION_ANY[] = {0, 3, 1};
const int8_t list_COLLISION_1[] = {4, 10, 1};
const int8_t list_COLLISION_2[] = {11, 12, 1};
const int8_t list_STEAL_GENERAL[] = {0, 3, 1};
const int8_t list_DERBY_EXCLAIM[] = {0, 2, 1};
const int8_t list_DERBY_REACT[] = {0, 8, 1};
const int8_t list_HOMER_LONG[] = {0, 23, 1};
const int8_t list_HOMER_LONG2[] = {0, 23, 1};
const int8_t list_DERBYBATTER[] = {0, 5, 1};
const int8_t list_DERBYBATTER_FLAG[] = {0, 2, 1};
const int8_t list_DERBYBATTER_NEXT[] = {0, 2, 1};
// Weights 1, 3, 3, 3, 2 and 1 make the total of 13. The phrases 7237, 7242 and 7157 at positions 1
// to 3 are the common ones, and the two at the ends are the rare ones.
const int8_t list_DERBY_SIX[] = {0, 0, 1, 1, 1, 3, 2, 2, 3, 3, 3, 3, 4, 4, 2, 5, 5, 1};
// The same six phrases as list_DERBY_SIX with other weights, 2, 1, 1, 1, 1 and 2, total 8. Here
// the first and the last phrase are the likelier ones.
const int8_t list_DERBY_SIXEXTRA[] = {0, 0, 2, 1, 1, 1, 2, 2, 1, 3, 3, 1, 4, 4, 1, 5, 5, 2};
const int8_t list_DERBYINTRO1[] = {0, 4, 1};
const int8_t list_DERBYINTRO2[] = {0, 1, 1};
const int8_t list_DERBYINTRO[] = {0, 16, 1};
const int8_t list_DERBYINTRO_AFTER[] = {0, 2, 1};
const int8_t list_SCORES_MANY[] = {0, 1, 1};
const int8_t list_SCORES[] = {0, 1, 1};
const int8_t list_PRE_SACBUNT[] = {0, 26, 1};
const int8_t list_PRE_SQUEEZE[] = {0, 16, 1};
// Values 0, 3 and 5 have weight 3 and the others weight 1, which makes the total of 12. The three
// favoured phrases, 8648, 8651 and 8653, take nine draws of twelve between them.
const int8_t list_PRE_WALK[] = {0, 0, 3, 1, 1, 1, 2, 2, 1, 3, 3, 3, 4, 4, 1, 5, 5, 3};
const int8_t list_PRE_WALK0[] = {0, 8, 1};
const int8_t list_PRE_TAKE[] = {0, 15, 1};
const int8_t list_PRE_MOVEBEHIND[] = {0, 9, 1};
const int8_t list_PRE_MOVE[] = {0, 20, 1};
const int8_t list_PRE_SACFLY[] = {0, 35, 1};
const int8_t list_PRE_BUNT4HIT[] = {0, 10, 1};
const int8_t list_PRE_HITNRUN[] = {0, 20, 1};
const int8_t list_POSTSAC_A[] = {0, 10, 1};
const int8_t list_POSTSAC_DE[] = {0, 2, 1};
const int8_t list_POSTSAC_D[] = {0, 4, 1};
const int8_t list_POSTSAC[] = {0, 16, 1};
const int8_t list_POSTSAC_C1[] = {0, 4, 1};
const int8_t list_POSTSAC_C4[] = {0, 3, 1};
const int8_t list_POSTSAC_C2[] = {0, 1, 1};
const int8_t list_POST_HITNRUN[] = {0, 20, 1};
const int8_t list_POST_BUNT4HIT[] = {0, 12, 1};
const int8_t list_POST_SACFLYSCORE[] = {0, 14, 1};
const int8_t list_POST_SACFLYSCORE0[] = {0, 8, 1};
const int8_t list_POST_SACFLYNOSCORE[] = {0, 12, 1};
const int8_t list_RELIEF_SHORT[] = {0, 4, 1};
const int8_t list_RELIEF[] = {0, 31, 1};
const int8_t list_SINGLE_ANY[] = {0, 15, 1};
const int8_t list_SINGLE1[] = {0, 9, 1};
const int8_t list_SINGLE2[] = {0, 17, 1};
const int8_t list_SINGLE3[] = {0, 12, 1};
const int8_t list_SINGLE_DIR1[] = {0, 14, 1};
const int8_t list_SINGLE_DIR2[] = {0, 11, 1};
const int8_t list_SINGLE_DIR3[] = {0, 15, 1};
const int8_t list_SINGLE_DIR4[] = {0, 11, 1};
const int8_t list_DOUBLE_B1[] = {0, 5, 1};
const int8_t list_DOUBLE_B2[] = {0, 5, 1};
const int8_t list_DOUBLE_C[] = {0, 1, 1};
const int8_t list_DOUBLE_A[] = {0, 12, 1};
const int8_t list_TRIPLE_A0[] = {0, 12, 1};
const int8_t list_TRIPLE_AB[] = {0, 4, 1};
const int8_t list_HOMER_FLAG[] = {0, 3, 1};
const int8_t list_HOMER_M1[] = {0, 4, 1};
const int8_t list_HOMER_VIS[] = {0, 11, 1};
const int8_t list_HOMER_HOME[] = {0, 11, 1};
const int8_t list_STEAL_RUNNING[] = {0, 16, 1};
const int8_t list_STEAL_SAFE[] = {0, 20, 1};
const int8_t list_STEAL_CAUGHT[] = {0, 25, 1};
const int8_t list_STEAL_RUNDOWN[] = {0, 7, 1};
const int8_t list_GOODHIT[] = {0, 8, 1};
const int8_t list_GOODHIT0[] = {0, 4, 1};
// Takes up where list_GOODHIT0 ends. Its four values 5 to 8 are phrases 8335 to 8338.
const int8_t list_GOODHIT1[] = {5, 8, 1};
const int8_t list_GOODPLAY[] = {0, 5, 1};
// Five values of weight 1 and a last one of weight 3 make the total of 8, so phrase 9182 has three
// chances in eight. Its ids come from ids_GOODPLAY0, not from ids_GOODPLAY.
const int8_t list_GOODPLAY0[] = {0, 0, 1, 1, 1, 1, 2, 2, 1, 3, 3, 1, 4, 4, 1, 5, 5, 3};
const int8_t list_DOUBLEPLAY[] = {0, 18, 1};
const int8_t list_DP_DETAIL_E[] = {0, 19, 1};
// Seven values of weight 2 and six of weight 1: 7 * 2 + 6 * 1 = 20, the total in the row. A
// range's weight counts once for each value in it and not once for the range.
const int8_t list_DP_DETAIL_A3[] = {0, 6, 2, 7, 12, 1};
// Like the A3 list but without value 12, phrase 9121, so the total is one lower: 14 + 5 = 19. That
// it equals the length of ids_DOUBLEPLAY is a coincidence of the weights, as values 13 to 18 are
// not in the list.
const int8_t list_DP_DETAIL[] = {0, 6, 2, 7, 11, 1};
const int8_t list_GROUNDOUT[] = {0, 23, 1};
const int8_t list_GROUNDOUT1[] = {0, 16, 1};
const int8_t list_GROUNDOUT2[] = {0, 17, 1};
const int8_t list_GROUNDOUT3[] = {0, 14, 1};
const int8_t list_GROUNDOUTX[] = {0, 19, 1};
const int8_t list_LINEDRIVEOUT[] = {0, 24, 1};
const int8_t list_FLYROUTINE[] = {0, 19, 1};
const int8_t list_DIVING[] = {0, 25, 1};
const int8_t list_REPLAY[] = {0, 11, 1};
// Value 6 has weight 15 against nine values of weight 1, total 24. One phrase, 13068, therefore
// takes 15 draws in 24, and each of the others one in 24.
const int8_t list_HBP[] = {0, 0, 1, 1, 1, 1, 2, 2, 1, 3, 3, 1, 4, 4, 1, 5, 5, 1, 6, 6, 15, 7, 7, 1, 8, 8, 1, 9, 9, 1};
const int8_t list_HBP_LEADIN[] = {0, 18, 1};
const int8_t list_WALK1[] = {0, 9, 1};
const int8_t list_WALK2[] = {0, 2, 1};
const int8_t list_WALK7[] = {0, 2, 1};
const int8_t list_WALK_REMARK1[] = {0, 19, 1};
const int8_t list_WALK_REMARK2[] = {0, 19, 1};
const int8_t list_K_MANY[] = {0, 9, 1};
const int8_t list_KLOOK_ROW1[] = {0, 21, 1};
const int8_t list_KLOOK_ROW2[] = {0, 21, 1};
const int8_t list_KLOOK_REMARK[] = {0, 19, 1};
const int8_t list_KSWING[] = {0, 21, 1};
const int8_t list_KSWING_LOW[] = {0, 7, 1};
const int8_t list_KSWING_REMARK[] = {0, 17, 1};
const int8_t list_KPRESSURE[] = {0, 19, 1};
const int8_t list_KPRESSURE_REMARK[] = {0, 15, 1};
const int8_t list_KCOUNT_MANY[] = {0, 2, 1};
const int8_t list_WALKSTATE[] = {0, 5, 1};
// The weights 8, 12, 10, 3 and 3 add up to the total of 36. The values themselves are the result,
// as the row has no ids: 0 and 3 are never given, so a reader of the pick must not expect a plain
// 0 to 4.
const int8_t list_PLAN[] = {1, 1, 8, 2, 2, 12, 4, 4, 10, 5, 5, 3, 6, 6, 3};
const int8_t list_CALL[] = {0, 69, 1};
// Value 14, phrase 1180, has 70 of the 90 draws, and 21 and 22 have 10 each. A weight is stored in
// an int8_t, so it cannot go above 127.
const int8_t list_CALL_BALL[] = {14, 14, 70, 21, 21, 10, 22, 22, 10};
// Four groups of values with different weights: 8 for value 0, three times 2 for 2 to 4, 4 for
// value 5 and four times 2 for 54 to 57. That is 8 + 6 + 4 + 8 = 26, the total in the row; value 1
// is left out.
const int8_t list_CALL_STRIKE[] = {0, 0, 8, 2, 4, 2, 5, 5, 4, 54, 57, 2};
const int8_t list_CALL_SWINGLATE[] = {43, 43, 1, 46, 47, 1};
const int8_t list_CALL_SWINGEARLY[] = {40, 42, 1, 48, 48, 1};
// The plain swing calls, values 23 to 39. The last two of them, 38 and 39, are also in
// list_CALL_SWINGODD, so phrases 1204 and 1205 can come from either group.
const int8_t list_CALL_SWING[] = {23, 39, 1};
const int8_t list_CALL_SWINGODD[] = {38, 39, 1, 44, 45, 1};
// Value 66, phrase 1232, is here and in list_CALL_STRIKEEDGE as well. The total of 9 comes from
// three values, five values and this single one.
const int8_t list_CALL_BALLEDGE[] = {18, 20, 1, 49, 53, 1, 66, 66, 1};
const int8_t list_CALL_STRIKEEDGE[] = {58, 69, 1};
const int8_t list_SWING_REMARK[] = {0, 12, 1};
const int8_t list_EDGE_REMARK[] = {0, 7, 1};
const int8_t list_FORM0[] = {0, 36, 1};
const int8_t list_FORM1[] = {0, 20, 1};
const int8_t list_FORM2[] = {0, 9, 1};
const int8_t list_FORM3[] = {0, 23, 1};
const int8_t list_FORM4[] = {0, 27, 1};
const int8_t list_FORM5[] = {0, 45, 1};
const int8_t list_FORM6[] = {0, 20, 1};
const int8_t list_FORM7[] = {0, 30, 1};
// Eight choices with weights 4, 3, 3, 5, 2, 3, 4 and 4, total 28. No phrases belong to them: the
// picked number 0 to 7 is what the caller gets, so the order of the entries carries the meaning.
const int8_t list_FOLLOWUP[] = {0, 0, 4, 1, 1, 3, 2, 2, 3, 3, 3, 5, 4, 4, 2, 5, 5, 3, 6, 6, 4, 7, 7, 4};
const int8_t list_PITCHKIND1[] = {0, 23, 1};
const int8_t list_PITCHKIND2[] = {0, 18, 1};
const int8_t list_PITCHKIND3[] = {0, 16, 1};
const int8_t list_PITCHKIND4[] = {0, 19, 1};
const int8_t list_PITCHKIND5[] = {0, 18, 1};
const int8_t list_PITCHKIND6[] = {0, 15, 1};
const int8_t list_PITCHKIND7[] = {0, 14, 1};
const int8_t list_PITCHKIND8[] = {0, 17, 1};
const int8_t list_ZONE_OUT[] = {0, 33, 1};
// The first fifteen phrases, 7104 to 7118. They are all in the ZONE_OUT1 list too, which goes two
// values further.
const int8_t list_ZONE_OUTK2[] = {0, 14, 1};
const int8_t list_ZONE_OUT1[] = {0, 16, 1};
// The windows slide along the array: this one is 5 to 21, after 0 to 16 for ZONE_OUT1 and before
// 10 to 26 for ZONE_OUT3. Values 10 to 16 are in all three.
const int8_t list_ZONE_OUT2[] = {5, 21, 1};
const int8_t list_ZONE_OUT3[] = {10, 26, 1};
// Begins at 17, just behind the ZONE_OUT1 window, so these two share no phrase. It has 16 values
// where its three neighbours have 17, and its total differs to match.
const int8_t list_ZONE_OUT4[] = {17, 32, 1};
const int8_t list_ZONE_M2[] = {0, 2, 1};
const int8_t list_ZONE_M4[] = {0, 3, 1};
const int8_t list_ZONE_TEN[] = {0, 9, 1};
// Gives 0 to 8 with no ids in its row, unlike ZONE_TEN, which has ten phrases. The value has to be
// used as a number by whoever picks it.
const int8_t list_ZONE_TENV[] = {0, 8, 1};

// A history array has one element more than the length given in its row: 13 here for a length of
// 12. The first element starts at 0 and the rest at 0xFF, which is no value of any list, the
// highest being 90. The elements are bytes, too small for phrase ids, so what they can hold is
// values.
uint8_t history_OPEN_GENERAL[13] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_OPEN_DAY[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_OPEN_NIGHT[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_OPEN_SERIES[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_OPEN_PLAYOFF1A[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_OPEN_PLAYOFF1B[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_OPEN_PLAYOFF2[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_OPEN_PLAYOFF03[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Used by two rows, GAME_DAY and GAME_NIGHT, which both pass length 1. Picks by day and by night
// therefore work on the same memory, and changing its size means changing both rows.
uint8_t history_GAME_DAY[2] = {0, 0xFF};
// Each of the three coins has its own history, so the choices made in one playoff round leave the
// next round's coin alone.
uint8_t history_COIN_ROUND1A[2] = {0, 0xFF};
uint8_t history_COIN_ROUND1B[2] = {0, 0xFF};
uint8_t history_COIN_ROUND2[2] = {0, 0xFF};
uint8_t history_CLUBCOMMENT_DAY[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_CLUBCOMMENT_NIGHT[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// CLOSING_CLUB and CLOSING_PITCHER keep separate histories although they speak from one array of
// ids. A line used to close a pitcher comment is not recorded here, so the club comment may follow
// with the same one.
uint8_t history_CLOSING_CLUB[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_CLOSING_PITCHER[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PITCHERCOMMENT_DAY[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PITCHERCOMMENT_NIGHT[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FACT_GENERAL00[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FACT_GENERAL01[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_FACT_GENERAL02[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FACT_GENERAL03[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FACT_GENERAL10[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FACT_GENERAL11[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FACT_GENERAL12[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_FACT_GENERAL13[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PLAYERFORM1[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PLAYERFORM2[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_PLAYERFORM3[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PLAYERFORM4[3] = {0, 0xFF, 0xFF};
uint8_t history_TEAMFORM1[3] = {0, 0xFF, 0xFF};
uint8_t history_TEAMFORM2[2] = {0, 0xFF};
uint8_t history_TEAMFORM3[3] = {0, 0xFF, 0xFF};
uint8_t history_TEAMFORM4[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_TEAMFORM5[3] = {0, 0xFF, 0xFF};
uint8_t history_QUICKSTART[3] = {0, 0xFF, 0xFF};
uint8_t history_TIE_LATE[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_TIE_EARLY[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_OFFENSE_GOOD1[19] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_OFFENSE_GOOD2[8] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_OFFENSE_BAD1[15] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_OFFENSE_BAD2[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_STRETCH[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_VARIANT_AHEAD[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_VARIANT_BEHIND[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FACT_LEADIN[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FACT_CLOSING[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_NICK_LEADIN[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Twenty remembered picks for the 91 nickname phrases. The sponsor group has as many phrases but a
// length of 10, so the length is set for each group and does not follow from its size.
uint8_t history_NICKNAME[21] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SPONSOR[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_WEATHER_OVERCAST_WINDY[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_WEATHER_OVERCAST_CALM[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_WEATHER_CLEAR_WINDY[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_WEATHER_CLEAR_CALM[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_WEATHER_NIGHT_WINDY[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_WEATHER_NIGHT_CALM[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_CROWD_KIND1[21] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_CROWD_KIND3[17] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Length 1, for a group of three phrases.
uint8_t history_LEADER_KIND3[2] = {0, 0xFF};
uint8_t history_LEADER_KIND[3] = {0, 0xFF, 0xFF};
uint8_t history_POSTGAME_CLASS1[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_POSTGAME_CLASS2[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_POSTGAME_CLASS3[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_POSTGAME_CLASS4[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_CLUBLIST[3] = {0, 0xFF, 0xFF};
uint8_t history_BATTER_GENERAL[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PICKOFF_GENERAL1[2] = {0, 0xFF};
uint8_t history_PICKOFF_GENERAL2[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PICKOFF_GENERAL3[3] = {0, 0xFF, 0xFF};
uint8_t history_PICKOFF_BASE11[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PICKOFF_BASE12[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PICKOFF_BASE13[3] = {0, 0xFF, 0xFF};
uint8_t history_PICKOFF_BASE21[2] = {0, 0xFF};
uint8_t history_PICKOFF_BASE22[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PICKOFF_BASE23[3] = {0, 0xFF, 0xFF};
uint8_t history_PICKOFF_BASE31[3] = {0, 0xFF, 0xFF};
uint8_t history_PICKOFF_BASE32[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PICKOFF_BASE33[3] = {0, 0xFF, 0xFF};
uint8_t history_PICKOFF_DONE3[2] = {0, 0xFF};
uint8_t history_PICKOFF_DONE[3] = {0, 0xFF, 0xFF};
uint8_t history_RUNDOWN[2] = {0, 0xFF};
uint8_t history_LONGBALL[3] = {0, 0xFF, 0xFF};
uint8_t history_LONGBALL_DERBY[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_HOMERUN_LOADED[2] = {0, 0xFF};
uint8_t history_HOMERUN_HOME[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Every narrower CATCH group has a history of its own, while the full CATCH row has none. A phrase
// shared by two lists, such as value 3 of CATCH1 and CATCH0, is thus remembered only for the group
// that spoke it.
uint8_t history_CATCH1[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_CATCH0[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_CATCHM1[2] = {0, 0xFF};
uint8_t history_CATCHM2[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_DROP[3] = {0, 0xFF, 0xFF};
uint8_t history_TAG1ONE[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_TAG1MORE[3] = {0, 0xFF, 0xFF};
uint8_t history_TAGOTHER[4] = {0, 0xFF, 0xFF, 0xFF};
// The five THROW windows do not overlap, so these separate histories never concern the same
// phrase. All have length 3, whether the window has five values or ten.
uint8_t history_THROW0[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_THROW1[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_THROW2[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_THROW3[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_THROW4[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_FOUL0[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_FOUL1[3] = {0, 0xFF, 0xFF};
uint8_t history_SAFE0[2] = {0, 0xFF};
uint8_t history_SAFE1[2] = {0, 0xFF};
uint8_t history_SAFE2[2] = {0, 0xFF};
uint8_t history_SAFE3[2] = {0, 0xFF};
uint8_t history_HIT_CALL[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_HIT_SIX[3] = {0, 0xFF, 0xFF};
uint8_t history_HIT_DOUBLE[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_HIT_TRIPLE[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_HR_TWO[2] = {0, 0xFF};
uint8_t history_HR_THREE[2] = {0, 0xFF};
uint8_t history_HR_CALL[2] = {0, 0xFF};
uint8_t history_BUNT_FLAG[3] = {0, 0xFF, 0xFF};
uint8_t history_BUNT_NOFLAG[3] = {0, 0xFF, 0xFF};
uint8_t history_BUNTPLAY2[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_TRIPLEPLAY1[3] = {0, 0xFF, 0xFF};
uint8_t history_TRIPLEPLAY2[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_ERROR_NOFLAG[3] = {0, 0xFF, 0xFF};
uint8_t history_ERROR_FLAG[3] = {0, 0xFF, 0xFF};
// Only one pick is remembered for fifteen phrases. The group speaks of the end of a game, and as
// the arrays are never reset here the memory carries over to the end of the next one.
uint8_t history_LASTOUT_GAMEOVER[2] = {0, 0xFF};
uint8_t history_LASTOUT_ALL[2] = {0, 0xFF};
uint8_t history_LASTOUT_TWO[3] = {0, 0xFF, 0xFF};
uint8_t history_LASTOUT_THIRD[2] = {0, 0xFF};
uint8_t history_LASTOUT_SECOND[2] = {0, 0xFF};
uint8_t history_LASTOUT_NONEFLAG[2] = {0, 0xFF};
uint8_t history_LASTOUT_NONE[2] = {0, 0xFF};
uint8_t history_SUBPRE_CLUB[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SUBPRE_13[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SUBPRE_10[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_COLLISION_ANY[2] = {0, 0xFF};
uint8_t history_COLLISION_1[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_STEAL_GENERAL[3] = {0, 0xFF, 0xFF};
uint8_t history_DERBY_EXCLAIM[2] = {0, 0xFF};
uint8_t history_DERBY_REACT[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_HOMER_LONG[13] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_HOMER_LONG2[13] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_DERBYBATTER[3] = {0, 0xFF, 0xFF};
uint8_t history_DERBYBATTER_FLAG[2] = {0, 0xFF};
uint8_t history_DERBYBATTER_NEXT[2] = {0, 0xFF};
uint8_t history_DERBYINTRO1[3] = {0, 0xFF, 0xFF};
uint8_t history_DERBYINTRO2[2] = {0, 0xFF};
uint8_t history_DERBYINTRO[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_DERBYINTRO_AFTER[2] = {0, 0xFF};
uint8_t history_SCORES_MANY[2] = {0, 0xFF};
uint8_t history_SCORES[2] = {0, 0xFF};
uint8_t history_PRE_SACBUNT[14] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PRE_SQUEEZE[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PRE_WALK[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_PRE_WALK0[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PRE_TAKE[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PRE_MOVEBEHIND[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PRE_MOVE[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PRE_SACFLY[19] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PRE_BUNT4HIT[3] = {0, 0xFF, 0xFF};
uint8_t history_PRE_HITNRUN[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_POSTSAC_A[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_POSTSAC_DE[3] = {0, 0xFF, 0xFF};
uint8_t history_POSTSAC_D[3] = {0, 0xFF, 0xFF};
uint8_t history_POSTSAC[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_POSTSAC_C1[3] = {0, 0xFF, 0xFF};
uint8_t history_POSTSAC_C4[3] = {0, 0xFF, 0xFF};
uint8_t history_POSTSAC_C2[2] = {0, 0xFF};
uint8_t history_POST_HITNRUN[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// A length of 1 for thirteen phrases, much shorter than the 10 for the 21 phrases of POST_HITNRUN
// above.
uint8_t history_POST_BUNT4HIT[2] = {0, 0xFF};
uint8_t history_POST_SACFLYSCORE[8] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_POST_SACFLYSCORE0[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_POST_SACFLYNOSCORE[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_RELIEF_SHORT[3] = {0, 0xFF, 0xFF};
uint8_t history_RELIEF[17] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SINGLE_ANY[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SINGLE1[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SINGLE2[10] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SINGLE3[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SINGLE_DIR1[8] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SINGLE_DIR2[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SINGLE_DIR3[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SINGLE_DIR4[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_DOUBLE_B1[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_DOUBLE_B2[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_DOUBLE_C[2] = {0, 0xFF};
uint8_t history_DOUBLE_A[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_TRIPLE_A0[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_TRIPLE_AB[3] = {0, 0xFF, 0xFF};
uint8_t history_HOMER_FLAG[3] = {0, 0xFF, 0xFF};
uint8_t history_HOMER_M1[3] = {0, 0xFF, 0xFF};
uint8_t history_HOMER_VIS[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_HOMER_HOME[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_STEAL_RUNNING[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_STEAL_SAFE[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_STEAL_CAUGHT[14] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_STEAL_RUNDOWN[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_GOODHIT0[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_GOODHIT1[2] = {0, 0xFF};
uint8_t history_GOODPLAY[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_GOODPLAY0[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_DOUBLEPLAY[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_DP_DETAIL_E[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_DP_DETAIL_A3[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_DP_DETAIL[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_GROUNDOUT[13] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// The GROUNDOUT histories have lengths 12, 2, 3, 1 and 1 for groups of 24, 17, 18, 15 and 20
// phrases. When one array is resized, its length in pbpgroups has to follow, as nothing here ties
// the two together.
uint8_t history_GROUNDOUT1[3] = {0, 0xFF, 0xFF};
uint8_t history_GROUNDOUT2[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_GROUNDOUT3[2] = {0, 0xFF};
uint8_t history_GROUNDOUTX[2] = {0, 0xFF};
uint8_t history_LINEDRIVEOUT[13] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FLYROUTINE[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_DIVING[14] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_REPLAY[7] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_HBP[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_HBP_LEADIN[10] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_WALK1[3] = {0, 0xFF, 0xFF};
uint8_t history_WALK2[3] = {0, 0xFF, 0xFF};
uint8_t history_WALK7[3] = {0, 0xFF, 0xFF};
uint8_t history_WALK_REMARK1[15] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_WALK_REMARK2[16] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_K_MANY[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Passed by both KLOOK_ROW1 and KLOOK_ROW2, so a pick from either group goes into the same memory.
// Value 5 is phrase 9470 in the first and 9492 in the second, and the byte stored cannot tell them
// apart.
uint8_t history_KLOOK_ROW1[24] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_KLOOK_REMARK[20] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_KSWING[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_KSWING_LOW[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_KSWING_REMARK[13] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_KPRESSURE[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_KPRESSURE_REMARK[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_KCOUNT_MANY[2] = {0, 0xFF};
uint8_t history_WALKSTATE[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_PLAN[3] = {0, 0xFF, 0xFF};
uint8_t history_CALL_BALL[3] = {0, 0xFF, 0xFF};
uint8_t history_CALL_SWINGLATE[2] = {0, 0xFF};
uint8_t history_CALL_SWINGEARLY[2] = {0, 0xFF};
uint8_t history_CALL_SWING[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_CALL_SWINGODD[2] = {0, 0xFF};
uint8_t history_CALL_BALLEDGE[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_CALL_STRIKEEDGE[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_SWING_REMARK[13] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_EDGE_REMARK[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FORM0[33] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FORM1[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FORM2[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FORM3[20] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FORM4[24] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// The longest history, with a length of 38 for 46 phrases. The FORM groups remember a larger share
// of their phrases than most, apart from FORM1 and FORM2, whose lengths are about half of their
// sizes.
uint8_t history_FORM5[39] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FORM6[17] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FORM7[27] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_FOLLOWUP[4] = {0, 0xFF, 0xFF, 0xFF};
uint8_t history_PITCHKIND1[13] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PITCHKIND2[10] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PITCHKIND3[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PITCHKIND4[11] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PITCHKIND5[10] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PITCHKIND6[9] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PITCHKIND7[8] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_PITCHKIND8[10] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// The ZONE_OUT windows overlap but their histories are separate. Value 12 is in the lists for
// OUTK2, OUT1, OUT2 and OUT3, so phrase 7116 picked in one of them is unknown to the other three.
uint8_t history_ZONE_OUTK2[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_ZONE_OUT1[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_ZONE_OUT2[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_ZONE_OUT3[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_ZONE_OUT4[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t history_ZONE_M2[2] = {0, 0xFF};
uint8_t history_ZONE_M4[2] = {0, 0xFF};
uint8_t history_ZONE_TENV[5] = {0, 0xFF, 0xFF, 0xFF, 0xFF};

} // namespace

// The row number is the group number, so the rows must stay in the order of the PBPG numbers;
// callers also compute neighbours, such as PBPG_TEAMFORM1 + c - 1. A row holds a name, the ids and
// their count, the list and its weight total, and the history and its length. Seven rows have no
// ids and a count of 0 because only their picked value is wanted. Rows without a history pass
// length 0. The rows are const, but the history they point to is changed by picking.
const PBPGROUPSTRUCT pbpgroups[PBPG_COUNT] = {
    {"OPEN_GENERAL", ids_OPEN_GENERAL, 24, list_OPEN_GENERAL, 24, history_OPEN_GENERAL, 12},
    {"OPEN_DAY", ids_OPEN_DAY, 7, list_OPEN_DAY, 7, history_OPEN_DAY, 3},
    {"OPEN_NIGHT", ids_OPEN_NIGHT, 10, list_OPEN_NIGHT, 10, history_OPEN_NIGHT, 5},
    {"OPEN_SERIES", ids_OPEN_SERIES, 8, list_OPEN_SERIES, 8, history_OPEN_SERIES, 4},
    {"OPEN_PLAYOFF1A", ids_OPEN_PLAYOFF1A, 9, list_OPEN_PLAYOFF1A, 9, history_OPEN_PLAYOFF1A, 4},
    {"OPEN_PLAYOFF1B", ids_OPEN_PLAYOFF1B, 6, list_OPEN_PLAYOFF1B, 6, history_OPEN_PLAYOFF1B, 3},
    {"OPEN_PLAYOFF2", ids_OPEN_PLAYOFF2, 16, list_OPEN_PLAYOFF2, 16, history_OPEN_PLAYOFF2, 8},
    {"OPEN_PLAYOFF03", ids_OPEN_PLAYOFF03, 13, list_OPEN_PLAYOFF03, 13, history_OPEN_PLAYOFF03, 6},
    {"GAME_DAY", ids_GAME_DAY, 4, list_GAME_DAY, 4, history_GAME_DAY, 1},
    {"GAME_NIGHT", ids_GAME_NIGHT, 4, list_GAME_NIGHT, 4, history_GAME_DAY, 1},
    {"COIN_ROUND1A", nullptr, 0, list_COIN_ROUND1A, 2, history_COIN_ROUND1A, 1},
    {"COIN_ROUND1B", nullptr, 0, list_COIN_ROUND1B, 2, history_COIN_ROUND1B, 1},
    {"COIN_ROUND2", nullptr, 0, list_COIN_ROUND2, 2, history_COIN_ROUND2, 1},
    {"CLUBCOMMENT_DAY", ids_CLUBCOMMENT_DAY, 9, list_CLUBCOMMENT_DAY, 9, history_CLUBCOMMENT_DAY, 4},
    {"CLUBCOMMENT_NIGHT", ids_CLUBCOMMENT_NIGHT, 11, list_CLUBCOMMENT_NIGHT, 11, history_CLUBCOMMENT_NIGHT, 5},
    {"CLOSING", ids_CLOSING, 17, list_CLOSING, 17, nullptr, 0},
    {"CLOSING_CLUB", ids_CLOSING, 17, list_CLOSING_CLUB, 11, history_CLOSING_CLUB, 5},
    {"CLOSING_PITCHER", ids_CLOSING, 17, list_CLOSING_PITCHER, 17, history_CLOSING_PITCHER, 8},
    {"PITCHERCOMMENT_DAY", ids_PITCHERCOMMENT_DAY, 17, list_PITCHERCOMMENT_DAY, 17, history_PITCHERCOMMENT_DAY, 8},
    {"PITCHERCOMMENT_NIGHT", ids_PITCHERCOMMENT_NIGHT, 9, list_PITCHERCOMMENT_NIGHT, 9, history_PITCHERCOMMENT_NIGHT, 4},
    {"FACT_GENERAL00", ids_FACT_GENERAL00, 8, list_FACT_GENERAL00, 8, history_FACT_GENERAL00, 4},
    {"FACT_GENERAL01", ids_FACT_GENERAL01, 7, list_FACT_GENERAL01, 7, history_FACT_GENERAL01, 3},
    {"FACT_GENERAL02", ids_FACT_GENERAL02, 8, list_FACT_GENERAL02, 8, history_FACT_GENERAL02, 4},
    {"FACT_GENERAL03", ids_FACT_GENERAL03, 8, list_FACT_GENERAL03, 8, history_FACT_GENERAL03, 4},
    {"FACT_GENERAL10", ids_FACT_GENERAL10, 9, list_FACT_GENERAL10, 9, history_FACT_GENERAL10, 4},
    {"FACT_GENERAL11", ids_FACT_GENERAL11, 8, list_FACT_GENERAL11, 8, history_FACT_GENERAL11, 4},
    {"FACT_GENERAL12", ids_FACT_GENERAL12, 7, list_FACT_GENERAL12, 7, history_FACT_GENERAL12, 3},
    {"FACT_GENERAL13", ids_FACT_GENERAL13, 8, list_FACT_GENERAL13, 8, history_FACT_GENERAL13, 4},
    {"PLAYERFORM1", ids_PLAYERFORM1, 8, list_PLAYERFORM1, 8, history_PLAYERFORM1, 4},
    {"PLAYERFORM2", ids_PLAYERFORM2, 7, list_PLAYERFORM2, 7, history_PLAYERFORM2, 3},
    {"PLAYERFORM3", ids_PLAYERFORM3, 8, list_PLAYERFORM3, 8, history_PLAYERFORM3, 4},
    {"PLAYERFORM4", ids_PLAYERFORM4, 5, list_PLAYERFORM4, 5, history_PLAYERFORM4, 2},
    {"TEAMFORM1", ids_TEAMFORM1, 4, list_TEAMFORM1, 4, history_TEAMFORM1, 2},
    {"TEAMFORM2", ids_TEAMFORM2, 3, list_TEAMFORM2, 3, history_TEAMFORM2, 1},
    {"TEAMFORM3", ids_TEAMFORM3, 5, list_TEAMFORM3, 5, history_TEAMFORM3, 2},
    {"TEAMFORM4", ids_TEAMFORM4, 6, list_TEAMFORM4, 6, history_TEAMFORM4, 3},
    {"TEAMFORM5", ids_TEAMFORM5, 4, list_TEAMFORM5, 4, history_TEAMFORM5, 2},
    {"QUICKSTART", ids_QUICKSTART, 5, list_QUICKSTART, 5, history_QUICKSTART, 2},
    {"TIE_LATE", ids_TIE_LATE, 16, list_TIE_LATE, 16, history_TIE_LATE, 8},
    {"TIE_EARLY", ids_TIE_EARLY, 4, list_TIE_EARLY, 4, history_TIE_EARLY, 4},
    {"OFFENSE_GOOD1", ids_OFFENSE_GOOD1, 37, list_OFFENSE_GOOD1, 37, history_OFFENSE_GOOD1, 18},
    {"OFFENSE_GOOD2", ids_OFFENSE_GOOD2, 14, list_OFFENSE_GOOD2, 14, history_OFFENSE_GOOD2, 7},
    {"OFFENSE_BAD1", ids_OFFENSE_BAD1, 29, list_OFFENSE_BAD1, 29, history_OFFENSE_BAD1, 14},
    {"OFFENSE_BAD2", ids_OFFENSE_BAD2, 23, list_OFFENSE_BAD2, 23, history_OFFENSE_BAD2, 11},
    {"STRETCH", ids_STRETCH, 5, list_STRETCH, 50, history_STRETCH, 3},
    {"VARIANT_AHEAD", ids_VARIANT_AHEAD, 8, list_VARIANT_AHEAD, 8, history_VARIANT_AHEAD, 4},
    {"VARIANT_BEHIND", ids_VARIANT_BEHIND, 8, list_VARIANT_BEHIND, 8, history_VARIANT_BEHIND, 4},
    {"FACT_LEADIN", ids_FACT_LEADIN, 10, list_FACT_LEADIN, 10, history_FACT_LEADIN, 5},
    {"FACT_CLOSING", ids_FACT_CLOSING, 22, list_FACT_CLOSING, 22, history_FACT_CLOSING, 11},
    {"NICK_LEADIN", ids_NICK_LEADIN, 10, list_NICK_LEADIN, 10, history_NICK_LEADIN, 5},
    {"NICKNAME", ids_NICKNAME, 91, list_NICKNAME, 91, history_NICKNAME, 20},
    {"SPONSOR", ids_SPONSOR, 91, list_SPONSOR, 91, history_SPONSOR, 10},
    {"WEATHER_OVERCAST_WINDY", ids_WEATHER_OVERCAST_WINDY, 8, list_WEATHER_OVERCAST_WINDY, 8, history_WEATHER_OVERCAST_WINDY, 4},
    {"WEATHER_OVERCAST_CALM", ids_WEATHER_OVERCAST_CALM, 8, list_WEATHER_OVERCAST_CALM, 8, history_WEATHER_OVERCAST_CALM, 4},
    {"WEATHER_CLEAR_WINDY", ids_WEATHER_CLEAR_WINDY, 10, list_WEATHER_CLEAR_WINDY, 10, history_WEATHER_CLEAR_WINDY, 5},
    {"WEATHER_CLEAR_CALM", ids_WEATHER_CLEAR_CALM, 12, list_WEATHER_CLEAR_CALM, 12, history_WEATHER_CLEAR_CALM, 6},
    {"WEATHER_NIGHT_WINDY", ids_WEATHER_NIGHT_WINDY, 8, list_WEATHER_NIGHT_WINDY, 8, history_WEATHER_NIGHT_WINDY, 4},
    {"WEATHER_NIGHT_CALM", ids_WEATHER_NIGHT_CALM, 10, list_WEATHER_NIGHT_CALM, 10, history_WEATHER_NIGHT_CALM, 5},
    {"CROWD_CLUB1", ids_CROWD_CLUB1, 33, list_CROWD_CLUB1, 33, nullptr, 0},
    {"CROWD_CLUB3", ids_CROWD_CLUB3, 66, list_CROWD_CLUB3, 66, nullptr, 0},
    {"CROWD_KIND1", ids_CROWD_KIND1, 40, list_CROWD_KIND1, 40, history_CROWD_KIND1, 20},
    {"CROWD_KIND3", ids_CROWD_KIND3, 32, list_CROWD_KIND3, 32, history_CROWD_KIND3, 16},
    {"LEADER_OPEN", ids_LEADER_OPEN, 6, list_LEADER_OPEN, 28, nullptr, 0},
    {"LEADER_KIND3", ids_LEADER_KIND3, 3, list_LEADER_KIND3, 3, history_LEADER_KIND3, 1},
    {"LEADER_KIND", ids_LEADER_KIND, 4, list_LEADER_KIND, 4, history_LEADER_KIND, 2},
    {"POSTGAME_CLASS1", ids_POSTGAME_CLASS1, 7, list_POSTGAME_CLASS1, 7, history_POSTGAME_CLASS1, 3},
    {"POSTGAME_CLASS2", ids_POSTGAME_CLASS2, 10, list_POSTGAME_CLASS2, 10, history_POSTGAME_CLASS2, 5},
    {"POSTGAME_CLASS3", ids_POSTGAME_CLASS3, 9, list_POSTGAME_CLASS3, 9, history_POSTGAME_CLASS3, 4},
    {"POSTGAME_CLASS4", ids_POSTGAME_CLASS4, 7, list_POSTGAME_CLASS4, 7, history_POSTGAME_CLASS4, 3},
    {"CLUBLIST", nullptr, 0, list_CLUBLIST, 4, history_CLUBLIST, 2},
    {"BATTERCLUB0", ids_BATTERCLUB0, 33, list_BATTERCLUB0, 33, nullptr, 0},
    {"BATTERCLUB1", ids_BATTERCLUB1, 33, list_BATTERCLUB1, 33, nullptr, 0},
    {"BATTERCLUB2", ids_BATTERCLUB2, 33, list_BATTERCLUB2, 33, nullptr, 0},
    {"BATTERCLUB3", ids_BATTERCLUB3, 33, list_BATTERCLUB3, 33, nullptr, 0},
    {"BATTER_GENERAL", ids_BATTER_GENERAL, 10, list_BATTER_GENERAL, 10, history_BATTER_GENERAL, 4},
    {"PICKOFF_GENERAL1", ids_PICKOFF_GENERAL1, 2, list_PICKOFF_GENERAL1, 2, history_PICKOFF_GENERAL1, 1},
    {"PICKOFF_GENERAL2", ids_PICKOFF_GENERAL2, 13, list_PICKOFF_GENERAL2, 13, history_PICKOFF_GENERAL2, 6},
    {"PICKOFF_GENERAL3", ids_PICKOFF_GENERAL3, 4, list_PICKOFF_GENERAL3, 4, history_PICKOFF_GENERAL3, 2},
    {"PICKOFF_BASE11", ids_PICKOFF_BASE11, 8, list_PICKOFF_BASE11, 8, history_PICKOFF_BASE11, 4},
    {"PICKOFF_BASE12", ids_PICKOFF_BASE12, 8, list_PICKOFF_BASE12, 8, history_PICKOFF_BASE12, 4},
    {"PICKOFF_BASE13", ids_PICKOFF_BASE13, 4, list_PICKOFF_BASE13, 4, history_PICKOFF_BASE13, 2},
    {"PICKOFF_BASE21", ids_PICKOFF_BASE21, 3, list_PICKOFF_BASE21, 3, history_PICKOFF_BASE21, 1},
    {"PICKOFF_BASE22", ids_PICKOFF_BASE22, 8, list_PICKOFF_BASE22, 8, history_PICKOFF_BASE22, 4},
    {"PICKOFF_BASE23", ids_PICKOFF_BASE23, 4, list_PICKOFF_BASE23, 4, history_PICKOFF_BASE23, 2},
    {"PICKOFF_BASE31", ids_PICKOFF_BASE31, 4, list_PICKOFF_BASE31, 4, history_PICKOFF_BASE31, 2},
    {"PICKOFF_BASE32", ids_PICKOFF_BASE32, 8, list_PICKOFF_BASE32, 8, history_PICKOFF_BASE32, 4},
    {"PICKOFF_BASE33", ids_PICKOFF_BASE33, 4, list_PICKOFF_BASE33, 4, history_PICKOFF_BASE33, 2},
    {"PICKOFF_DONE3", ids_PICKOFF_DONE3, 2, list_PICKOFF_DONE3, 2, history_PICKOFF_DONE3, 1},
    {"PICKOFF_DONE", ids_PICKOFF_DONE, 7, list_PICKOFF_DONE, 7, history_PICKOFF_DONE, 2},
    {"RUNDOWN", ids_RUNDOWN, 3, list_RUNDOWN, 14, history_RUNDOWN, 1},
    {"LONGBALL", ids_LONGBALL, 17, list_LONGBALL, 17, history_LONGBALL, 2},
    {"LONGBALL_DERBY", ids_LONGBALL, 17, list_LONGBALL_DERBY, 16, history_LONGBALL_DERBY, 4},
    {"HOMERUN_LOADED", ids_HOMERUN_LOADED, 2, list_HOMERUN_LOADED, 4, history_HOMERUN_LOADED, 1},
    {"HOMERUN_HOME", ids_HOMERUN_HOME, 20, list_HOMERUN_HOME, 20, history_HOMERUN_HOME, 10},
    {"NOHOMERUN0", ids_NOHOMERUN0, 2, list_NOHOMERUN0, 2, nullptr, 0},
    {"NOHOMERUN3", ids_NOHOMERUN3, 5, list_NOHOMERUN3, 5, nullptr, 0},
    {"CATCH", ids_CATCH, 31, list_CATCH, 31, nullptr, 0},
    {"CATCH1", ids_CATCH, 31, list_CATCH1, 25, history_CATCH1, 5},
    {"CATCH0", ids_CATCH, 31, list_CATCH0, 7, history_CATCH0, 3},
    {"CATCHM1", ids_CATCH, 31, list_CATCHM1, 6, history_CATCHM1, 1},
    {"CATCHM2", ids_CATCH, 31, list_CATCHM2, 7, history_CATCHM2, 3},
    {"DROP", ids_DROP, 7, list_DROP, 6, history_DROP, 2},
    {"TAG", ids_TAG, 35, list_TAG, 35, nullptr, 0},
    {"TAG0", ids_TAG, 35, list_TAG0, 8, nullptr, 0},
    {"TAG1ONE", ids_TAG, 35, list_TAG1ONE, 6, history_TAG1ONE, 5},
    {"TAG1MORE", ids_TAG, 35, list_TAG1MORE, 4, history_TAG1MORE, 2},
    {"TAGOTHER", ids_TAG, 35, list_TAGOTHER, 17, history_TAGOTHER, 3},
    {"THROW", ids_THROW, 42, list_THROW, 42, nullptr, 0},
    {"THROW0", ids_THROW, 42, list_THROW0, 5, history_THROW0, 3},
    {"THROW1", ids_THROW, 42, list_THROW1, 8, history_THROW1, 3},
    {"THROW2", ids_THROW, 42, list_THROW2, 9, history_THROW2, 3},
    {"THROW3", ids_THROW, 42, list_THROW3, 9, history_THROW3, 3},
    {"THROW4", ids_THROW, 42, list_THROW4, 10, history_THROW4, 3},
    {"FOUL0", ids_FOUL0, 8, list_FOUL0, 8, history_FOUL0, 3},
    {"FOUL1", ids_FOUL1, 6, list_FOUL1, 6, history_FOUL1, 2},
    {"SAFE0", ids_SAFE0, 3, list_SAFE0, 3, history_SAFE0, 1},
    {"SAFE1", ids_SAFE1, 3, list_SAFE1, 3, history_SAFE1, 1},
    {"SAFE2", ids_SAFE2, 3, list_SAFE2, 3, history_SAFE2, 1},
    {"SAFE3", ids_SAFE3, 3, list_SAFE3, 3, history_SAFE3, 1},
    {"HIT_CALL", ids_HIT_CALL, 13, list_HIT_CALL, 13, history_HIT_CALL, 6},
    {"HIT_SIX", ids_HIT_SIX, 6, list_HIT_SIX, 9, history_HIT_SIX, 2},
    {"HIT_DOUBLE", ids_HIT_DOUBLE, 10, list_HIT_DOUBLE, 10, history_HIT_DOUBLE, 5},
    {"HIT_TRIPLE", ids_HIT_TRIPLE, 9, list_HIT_TRIPLE, 9, history_HIT_TRIPLE, 4},
    {"HR_TWO", ids_HR_TWO, 2, list_HR_TWO, 2, history_HR_TWO, 1},
    {"HR_THREE", ids_HR_THREE, 2, list_HR_THREE, 2, history_HR_THREE, 1},
    {"HR_CALL", ids_HR_CALL, 3, list_HR_CALL, 3, history_HR_CALL, 1},
    {"BUNT", ids_BUNT, 6, list_BUNT, 6, nullptr, 0},
    {"BUNT_FLAG", ids_BUNT, 6, list_BUNT_FLAG, 6, history_BUNT_FLAG, 2},
    {"BUNT_NOFLAG", ids_BUNT, 6, list_BUNT_NOFLAG, 5, history_BUNT_NOFLAG, 2},
    {"BUNTPLAY2", ids_BUNTPLAY2, 7, list_BUNTPLAY2, 7, history_BUNTPLAY2, 3},
    {"DOUBLEPLAY_SHORT", ids_DOUBLEPLAY_SHORT, 2, list_DOUBLEPLAY_SHORT, 5, nullptr, 0},
    {"TRIPLEPLAY1", ids_TRIPLEPLAY1, 5, list_TRIPLEPLAY1, 5, history_TRIPLEPLAY1, 2},
    {"TRIPLEPLAY2", ids_TRIPLEPLAY2, 8, list_TRIPLEPLAY2, 8, history_TRIPLEPLAY2, 4},
    {"ERROR", ids_ERROR, 6, list_ERROR, 6, nullptr, 0},
    {"ERROR_NOFLAG", ids_ERROR, 6, list_ERROR_NOFLAG, 6, history_ERROR_NOFLAG, 2},
    {"ERROR_FLAG", ids_ERROR, 6, list_ERROR_FLAG, 5, history_ERROR_FLAG, 2},
    {"LASTOUT_GAMEOVER", ids_LASTOUT_GAMEOVER, 15, list_LASTOUT_GAMEOVER, 15, history_LASTOUT_GAMEOVER, 1},
    {"LASTOUT_ALL", ids_LASTOUT_ALL, 2, list_LASTOUT_ALL, 2, history_LASTOUT_ALL, 1},
    {"LASTOUT_TWO", ids_LASTOUT_TWO, 4, list_LASTOUT_TWO, 4, history_LASTOUT_TWO, 2},
    {"LASTOUT_THIRD", ids_LASTOUT_THIRD, 2, list_LASTOUT_THIRD, 2, history_LASTOUT_THIRD, 1},
    {"LASTOUT_SECOND", ids_LASTOUT_SECOND, 3, list_LASTOUT_SECOND, 3, history_LASTOUT_SECOND, 1},
    {"LASTOUT_NONEFLAG", ids_LASTOUT_NONEFLAG, 2, list_LASTOUT_NONEFLAG, 2, history_LASTOUT_NONEFLAG, 1},
    {"LASTOUT_NONE", ids_LASTOUT_NONE, 3, list_LASTOUT_NONE, 3, history_LASTOUT_NONE, 1},
    {"SUBPRE_CLUB", ids_SUBPRE_CLUB, 8, list_SUBPRE_CLUB, 8, history_SUBPRE_CLUB, 4},
    {"SUBPRE_13", ids_SUBPRE_13, 13, list_SUBPRE_13, 13, history_SUBPRE_13, 6},
    {"SUBPRE_10", ids_SUBPRE_10, 8, list_SUBPRE_10, 8, history_SUBPRE_10, 4},
    {"COLLISION", ids_COLLISION, 13, list_COLLISION, 13, nullptr, 0},
    {"COLLISION_ANY", ids_COLLISION, 13, list_COLLISION_ANY, 4, history_COLLISION_ANY, 1},
    {"COLLISION_1", ids_COLLISION, 13, list_COLLISION_1, 7, history_COLLISION_1, 3},
    {"COLLISION_2", ids_COLLISION, 13, list_COLLISION_2, 2, nullptr, 0},
    {"STEAL_GENERAL", ids_STEAL_GENERAL, 4, list_STEAL_GENERAL, 4, history_STEAL_GENERAL, 2},
    {"DERBY_EXCLAIM", ids_DERBY_EXCLAIM, 3, list_DERBY_EXCLAIM, 3, history_DERBY_EXCLAIM, 1},
    {"DERBY_REACT", ids_DERBY_REACT, 9, list_DERBY_REACT, 9, history_DERBY_REACT, 4},
    {"HOMER_LONG", ids_HOMER_LONG, 24, list_HOMER_LONG, 24, history_HOMER_LONG, 12},
    {"HOMER_LONG2", ids_HOMER_LONG2, 24, list_HOMER_LONG2, 24, history_HOMER_LONG2, 12},
    {"DERBYBATTER", ids_DERBYBATTER, 6, list_DERBYBATTER, 6, history_DERBYBATTER, 2},
    {"DERBYBATTER_FLAG", ids_DERBYBATTER_FLAG, 3, list_DERBYBATTER_FLAG, 3, history_DERBYBATTER_FLAG, 1},
    {"DERBYBATTER_NEXT", ids_DERBYBATTER_NEXT, 3, list_DERBYBATTER_NEXT, 3, history_DERBYBATTER_NEXT, 1},
    {"DERBY_SIX", ids_DERBY_SIX, 6, list_DERBY_SIX, 13, nullptr, 0},
    {"DERBY_SIXEXTRA", ids_DERBY_SIX, 6, list_DERBY_SIXEXTRA, 8, nullptr, 0},
    {"DERBYINTRO1", ids_DERBYINTRO1, 5, list_DERBYINTRO1, 5, history_DERBYINTRO1, 2},
    {"DERBYINTRO2", ids_DERBYINTRO2, 2, list_DERBYINTRO2, 2, history_DERBYINTRO2, 1},
    {"DERBYINTRO", ids_DERBYINTRO, 17, list_DERBYINTRO, 17, history_DERBYINTRO, 4},
    {"DERBYINTRO_AFTER", ids_DERBYINTRO_AFTER, 3, list_DERBYINTRO_AFTER, 3, history_DERBYINTRO_AFTER, 1},
    {"SCORES_MANY", ids_SCORES_MANY, 2, list_SCORES_MANY, 2, history_SCORES_MANY, 1},
    {"SCORES", ids_SCORES, 2, list_SCORES, 2, history_SCORES, 1},
    {"PRE_SACBUNT", ids_PRE_SACBUNT, 27, list_PRE_SACBUNT, 27, history_PRE_SACBUNT, 13},
    {"PRE_SQUEEZE", ids_PRE_SQUEEZE, 17, list_PRE_SQUEEZE, 17, history_PRE_SQUEEZE, 8},
    {"PRE_WALK", ids_PRE_WALK, 6, list_PRE_WALK, 12, history_PRE_WALK, 3},
    {"PRE_WALK0", ids_PRE_WALK0, 9, list_PRE_WALK0, 9, history_PRE_WALK0, 4},
    {"PRE_TAKE", ids_PRE_TAKE, 16, list_PRE_TAKE, 16, history_PRE_TAKE, 8},
    {"PRE_MOVEBEHIND", ids_PRE_MOVEBEHIND, 10, list_PRE_MOVEBEHIND, 10, history_PRE_MOVEBEHIND, 5},
    {"PRE_MOVE", ids_PRE_MOVE, 21, list_PRE_MOVE, 21, history_PRE_MOVE, 10},
    {"PRE_SACFLY", ids_PRE_SACFLY, 36, list_PRE_SACFLY, 36, history_PRE_SACFLY, 18},
    {"PRE_BUNT4HIT", ids_PRE_BUNT4HIT, 11, list_PRE_BUNT4HIT, 11, history_PRE_BUNT4HIT, 2},
    {"PRE_HITNRUN", ids_PRE_HITNRUN, 21, list_PRE_HITNRUN, 21, history_PRE_HITNRUN, 10},
    {"POSTSAC_A", ids_POSTSAC_A, 11, list_POSTSAC_A, 11, history_POSTSAC_A, 3},
    {"POSTSAC_DE", ids_POSTSAC_DE, 3, list_POSTSAC_DE, 3, history_POSTSAC_DE, 2},
    {"POSTSAC_D", ids_POSTSAC_D, 5, list_POSTSAC_D, 5, history_POSTSAC_D, 2},
    {"POSTSAC", ids_POSTSAC, 17, list_POSTSAC, 17, history_POSTSAC, 8},
    {"POSTSAC_C1", ids_POSTSAC_C1, 5, list_POSTSAC_C1, 5, history_POSTSAC_C1, 2},
    {"POSTSAC_C4", ids_POSTSAC_C4, 4, list_POSTSAC_C4, 4, history_POSTSAC_C4, 2},
    {"POSTSAC_C2", ids_POSTSAC_C2, 2, list_POSTSAC_C2, 2, history_POSTSAC_C2, 1},
    {"POST_HITNRUN", ids_POST_HITNRUN, 21, list_POST_HITNRUN, 21, history_POST_HITNRUN, 10},
    {"POST_BUNT4HIT", ids_POST_BUNT4HIT, 13, list_POST_BUNT4HIT, 13, history_POST_BUNT4HIT, 1},
    {"POST_SACFLYSCORE", ids_POST_SACFLYSCORE, 15, list_POST_SACFLYSCORE, 15, history_POST_SACFLYSCORE, 7},
    {"POST_SACFLYSCORE0", ids_POST_SACFLYSCORE0, 9, list_POST_SACFLYSCORE0, 9, history_POST_SACFLYSCORE0, 4},
    {"POST_SACFLYNOSCORE", ids_POST_SACFLYNOSCORE, 13, list_POST_SACFLYNOSCORE, 13, history_POST_SACFLYNOSCORE, 6},
    {"RELIEF_SHORT", ids_RELIEF_SHORT, 5, list_RELIEF_SHORT, 5, history_RELIEF_SHORT, 2},
    {"RELIEF", ids_RELIEF, 32, list_RELIEF, 32, history_RELIEF, 16},
    {"SINGLE_ANY", ids_SINGLE_ANY, 16, list_SINGLE_ANY, 16, history_SINGLE_ANY, 8},
    {"SINGLE1", ids_SINGLE1, 10, list_SINGLE1, 10, history_SINGLE1, 5},
    {"SINGLE2", ids_SINGLE2, 18, list_SINGLE2, 18, history_SINGLE2, 9},
    {"SINGLE3", ids_SINGLE3, 13, list_SINGLE3, 13, history_SINGLE3, 6},
    {"SINGLE_DIR1", ids_SINGLE_DIR1, 15, list_SINGLE_DIR1, 15, history_SINGLE_DIR1, 7},
    {"SINGLE_DIR2", ids_SINGLE_DIR2, 12, list_SINGLE_DIR2, 12, history_SINGLE_DIR2, 6},
    {"SINGLE_DIR3", ids_SINGLE_DIR3, 16, list_SINGLE_DIR3, 16, history_SINGLE_DIR3, 8},
    {"SINGLE_DIR4", ids_SINGLE_DIR4, 12, list_SINGLE_DIR4, 12, history_SINGLE_DIR4, 6},
    {"DOUBLE_B1", ids_DOUBLE_B1, 6, list_DOUBLE_B1, 6, history_DOUBLE_B1, 3},
    {"DOUBLE_B2", ids_DOUBLE_B2, 6, list_DOUBLE_B2, 6, history_DOUBLE_B2, 3},
    {"DOUBLE_C", ids_DOUBLE_C, 2, list_DOUBLE_C, 2, history_DOUBLE_C, 1},
    {"DOUBLE_A", ids_DOUBLE_A, 13, list_DOUBLE_A, 13, history_DOUBLE_A, 6},
    {"TRIPLE_A0", ids_TRIPLE_A0, 13, list_TRIPLE_A0, 13, history_TRIPLE_A0, 6},
    {"TRIPLE_AB", ids_TRIPLE_AB, 5, list_TRIPLE_AB, 5, history_TRIPLE_AB, 2},
    {"HOMER_FLAG", ids_HOMER_FLAG, 4, list_HOMER_FLAG, 4, history_HOMER_FLAG, 2},
    {"HOMER_M1", ids_HOMER_M1, 5, list_HOMER_M1, 5, history_HOMER_M1, 2},
    {"HOMER_VIS", ids_HOMER_VIS, 12, list_HOMER_VIS, 12, history_HOMER_VIS, 6},
    {"HOMER_HOME", ids_HOMER_HOME, 12, list_HOMER_HOME, 12, history_HOMER_HOME, 6},
    {"STEAL_RUNNING", ids_STEAL_RUNNING, 17, list_STEAL_RUNNING, 17, history_STEAL_RUNNING, 8},
    {"STEAL_SAFE", ids_STEAL_SAFE, 21, list_STEAL_SAFE, 21, history_STEAL_SAFE, 10},
    {"STEAL_CAUGHT", ids_STEAL_CAUGHT, 26, list_STEAL_CAUGHT, 26, history_STEAL_CAUGHT, 13},
    {"STEAL_RUNDOWN", ids_STEAL_RUNDOWN, 8, list_STEAL_RUNDOWN, 8, history_STEAL_RUNDOWN, 4},
    {"GOODHIT", ids_GOODHIT, 9, list_GOODHIT, 9, nullptr, 0},
    {"GOODHIT0", ids_GOODHIT, 9, list_GOODHIT0, 5, history_GOODHIT0, 6},
    {"GOODHIT1", ids_GOODHIT, 9, list_GOODHIT1, 4, history_GOODHIT1, 1},
    {"GOODPLAY", ids_GOODPLAY, 6, list_GOODPLAY, 6, history_GOODPLAY, 3},
    {"GOODPLAY0", ids_GOODPLAY0, 6, list_GOODPLAY0, 8, history_GOODPLAY0, 3},
    {"DOUBLEPLAY", ids_DOUBLEPLAY, 19, list_DOUBLEPLAY, 19, history_DOUBLEPLAY, 5},
    {"DP_DETAIL_E", ids_DP_DETAIL_E, 20, list_DP_DETAIL_E, 20, history_DP_DETAIL_E, 10},
    {"DP_DETAIL_A3", ids_DOUBLEPLAY, 19, list_DP_DETAIL_A3, 20, history_DP_DETAIL_A3, 3},
    {"DP_DETAIL", ids_DOUBLEPLAY, 19, list_DP_DETAIL, 19, history_DP_DETAIL, 3},
    {"GROUNDOUT", ids_GROUNDOUT, 24, list_GROUNDOUT, 24, history_GROUNDOUT, 12},
    {"GROUNDOUT1", ids_GROUNDOUT1, 17, list_GROUNDOUT1, 17, history_GROUNDOUT1, 2},
    {"GROUNDOUT2", ids_GROUNDOUT2, 18, list_GROUNDOUT2, 18, history_GROUNDOUT2, 3},
    {"GROUNDOUT3", ids_GROUNDOUT3, 15, list_GROUNDOUT3, 15, history_GROUNDOUT3, 1},
    {"GROUNDOUTX", ids_GROUNDOUTX, 20, list_GROUNDOUTX, 20, history_GROUNDOUTX, 1},
    {"LINEDRIVEOUT", ids_LINEDRIVEOUT, 25, list_LINEDRIVEOUT, 25, history_LINEDRIVEOUT, 12},
    {"FLYROUTINE", ids_FLYROUTINE, 20, list_FLYROUTINE, 20, history_FLYROUTINE, 10},
    {"DIVING", ids_DIVING, 26, list_DIVING, 26, history_DIVING, 13},
    {"REPLAY", ids_REPLAY, 12, list_REPLAY, 12, history_REPLAY, 6},
    {"HBP", ids_HBP, 10, list_HBP, 24, history_HBP, 3},
    {"HBP_LEADIN", ids_HBP_LEADIN, 19, list_HBP_LEADIN, 19, history_HBP_LEADIN, 9},
    {"WALK1", ids_WALK1, 10, list_WALK1, 10, history_WALK1, 2},
    {"WALK2", ids_WALK2, 3, list_WALK2, 3, history_WALK2, 2},
    {"WALK7", ids_WALK7, 3, list_WALK7, 3, history_WALK7, 2},
    {"WALK_REMARK1", ids_WALK_REMARK1, 20, list_WALK_REMARK1, 20, history_WALK_REMARK1, 14},
    {"WALK_REMARK2", ids_WALK_REMARK2, 20, list_WALK_REMARK2, 20, history_WALK_REMARK2, 15},
    {"K_MANY", ids_K_MANY, 10, list_K_MANY, 10, history_K_MANY, 5},
    {"KLOOK_ROW1", ids_KLOOK_ROW1, 22, list_KLOOK_ROW1, 22, history_KLOOK_ROW1, 23},
    {"KLOOK_ROW2", ids_KLOOK_ROW2, 22, list_KLOOK_ROW2, 22, history_KLOOK_ROW1, 23},
    {"KLOOK_REMARK", ids_KLOOK_REMARK, 20, list_KLOOK_REMARK, 20, history_KLOOK_REMARK, 19},
    {"KSWING", ids_KSWING, 22, list_KSWING, 22, history_KSWING, 11},
    {"KSWING_LOW", ids_KSWING_LOW, 8, list_KSWING_LOW, 8, history_KSWING_LOW, 4},
    {"KSWING_REMARK", ids_KSWING_REMARK, 18, list_KSWING_REMARK, 18, history_KSWING_REMARK, 12},
    {"KPRESSURE", ids_KPRESSURE, 20, list_KPRESSURE, 20, history_KPRESSURE, 10},
    {"KPRESSURE_REMARK", ids_KPRESSURE_REMARK, 16, list_KPRESSURE_REMARK, 16, history_KPRESSURE_REMARK, 8},
    {"KCOUNT_MANY", ids_KCOUNT_MANY, 3, list_KCOUNT_MANY, 3, history_KCOUNT_MANY, 1},
    {"WALKSTATE", ids_WALKSTATE, 6, list_WALKSTATE, 6, history_WALKSTATE, 3},
    {"PLAN", nullptr, 0, list_PLAN, 36, history_PLAN, 2},
    {"CALL", ids_CALL, 70, list_CALL, 70, nullptr, 0},
    {"CALL_BALL", ids_CALL, 70, list_CALL_BALL, 90, history_CALL_BALL, 2},
    {"CALL_STRIKE", ids_CALL, 70, list_CALL_STRIKE, 26, nullptr, 0},
    {"CALL_SWINGLATE", ids_CALL, 70, list_CALL_SWINGLATE, 3, history_CALL_SWINGLATE, 1},
    {"CALL_SWINGEARLY", ids_CALL, 70, list_CALL_SWINGEARLY, 4, history_CALL_SWINGEARLY, 1},
    {"CALL_SWING", ids_CALL, 70, list_CALL_SWING, 17, history_CALL_SWING, 5},
    {"CALL_SWINGODD", ids_CALL, 70, list_CALL_SWINGODD, 4, history_CALL_SWINGODD, 1},
    {"CALL_BALLEDGE", ids_CALL, 70, list_CALL_BALLEDGE, 9, history_CALL_BALLEDGE, 3},
    {"CALL_STRIKEEDGE", ids_CALL, 70, list_CALL_STRIKEEDGE, 12, history_CALL_STRIKEEDGE, 5},
    {"SWING_REMARK", ids_SWING_REMARK, 13, list_SWING_REMARK, 13, history_SWING_REMARK, 12},
    {"EDGE_REMARK", ids_EDGE_REMARK, 8, list_EDGE_REMARK, 8, history_EDGE_REMARK, 5},
    {"FORM0", ids_FORM0, 37, list_FORM0, 37, history_FORM0, 32},
    {"FORM1", ids_FORM1, 21, list_FORM1, 21, history_FORM1, 10},
    {"FORM2", ids_FORM2, 10, list_FORM2, 10, history_FORM2, 5},
    {"FORM3", ids_FORM3, 24, list_FORM3, 24, history_FORM3, 19},
    {"FORM4", ids_FORM4, 28, list_FORM4, 28, history_FORM4, 23},
    {"FORM5", ids_FORM5, 46, list_FORM5, 46, history_FORM5, 38},
    {"FORM6", ids_FORM6, 21, list_FORM6, 21, history_FORM6, 16},
    {"FORM7", ids_FORM7, 31, list_FORM7, 31, history_FORM7, 26},
    {"FOLLOWUP", nullptr, 0, list_FOLLOWUP, 28, history_FOLLOWUP, 3},
    {"PITCHKIND1", ids_PITCHKIND1, 24, list_PITCHKIND1, 24, history_PITCHKIND1, 12},
    {"PITCHKIND2", ids_PITCHKIND2, 19, list_PITCHKIND2, 19, history_PITCHKIND2, 9},
    {"PITCHKIND3", ids_PITCHKIND3, 17, list_PITCHKIND3, 17, history_PITCHKIND3, 8},
    {"PITCHKIND4", ids_PITCHKIND4, 20, list_PITCHKIND4, 20, history_PITCHKIND4, 10},
    {"PITCHKIND5", ids_PITCHKIND5, 19, list_PITCHKIND5, 19, history_PITCHKIND5, 9},
    {"PITCHKIND6", ids_PITCHKIND6, 16, list_PITCHKIND6, 16, history_PITCHKIND6, 8},
    {"PITCHKIND7", ids_PITCHKIND7, 15, list_PITCHKIND7, 15, history_PITCHKIND7, 7},
    {"PITCHKIND8", ids_PITCHKIND8, 18, list_PITCHKIND8, 18, history_PITCHKIND8, 9},
    {"ZONE_OUT", ids_ZONE_OUT, 34, list_ZONE_OUT, 34, nullptr, 0},
    {"ZONE_OUTK2", ids_ZONE_OUT, 34, list_ZONE_OUTK2, 15, history_ZONE_OUTK2, 5},
    {"ZONE_OUT1", ids_ZONE_OUT, 34, list_ZONE_OUT1, 17, history_ZONE_OUT1, 5},
    {"ZONE_OUT2", ids_ZONE_OUT, 34, list_ZONE_OUT2, 17, history_ZONE_OUT2, 5},
    {"ZONE_OUT3", ids_ZONE_OUT, 34, list_ZONE_OUT3, 17, history_ZONE_OUT3, 5},
    {"ZONE_OUT4", ids_ZONE_OUT, 34, list_ZONE_OUT4, 16, history_ZONE_OUT4, 5},
    {"ZONE_M2", ids_ZONE_M2, 3, list_ZONE_M2, 3, history_ZONE_M2, 1},
    {"ZONE_M4", ids_ZONE_M4, 4, list_ZONE_M4, 4, history_ZONE_M4, 1},
    {"ZONE_TEN", ids_ZONE_TEN, 10, list_ZONE_TEN, 10, nullptr, 0},
    {"ZONE_TENV", nullptr, 0, list_ZONE_TENV, 9, history_ZONE_TENV, 4},
};

// The same triple form as the int8_t lists, for 0 to 309. It needs 16 bits because 309 does not
// fit in an int8_t, which is why the facts have their own pick call and no row in pbpgroups. The
// result is added to 12090, so the facts are phrases 12090 to 12399.
const int16_t pbpfactlist[3] = {0, 309, 1};
// The 16-bit partner of the byte histories: 20 remembered facts plus the leading element. The free
// places start at -1, which cannot be a fact number. The 20 is repeated in
// PBP_BuildHistoricalFactComment together with the total of 310.
int16_t pbpfacthistory[21] = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Entry i belongs with entry i of pbpfactcounts, and PBP_SayPlayerFact searches it from the front.
// The order decides where a player's phrases start, so a new player cannot simply be inserted
// unless his phrases are inserted at the same point of the id run.
const int16_t pbpfactplayers[PBP_FACTPLAYERS] = {13, 22, 31, 40, 49, 58, 67, 76, 85, 94, 103, 112, 121, 130, 139, 148, 157, 166, 175, 184, 193, 202, 211, 220, 229, 238, 247, 256, 265, 274, 283, 292, 301, 310, 319, 328, 337, 346, 355, 364, 373, 382, 391, 400, 409, 418, 427, 436, 445, 454, 463, 472, 481, 490, 499, 508, 517, 526, 535, 544, 553, 562, 571, 580, 589, 598, 607, 616, 625, 634, 643, 652, 661, 670, 679, 688, 697, 706, 715, 724, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007};
// The 88 counts add up to 617, so the facts fill 9707 to 10323, and 10324 is the base that
// PBP_BuildStadiumInfo adds its offset to. The full count is used to step over a player, but the
// draw takes at most the first ten of his facts. Player 1000 comes after 558 facts, so his five
// start at 9707 + 558 = 10265.
const uint8_t pbpfactcounts[PBP_FACTPLAYERS] = {8, 10, 6, 12, 4, 9, 7, 11, 5, 12, 3, 8, 2, 8, 10, 6, 12, 4, 9, 7, 11, 5, 12, 3, 8, 2, 8, 10, 6, 12, 4, 9, 7, 11, 5, 11, 2, 7, 1, 7, 9, 5, 12, 3, 8, 6, 10, 4, 11, 2, 7, 1, 7, 9, 5, 12, 3, 8, 6, 10, 4, 11, 2, 7, 1, 7, 9, 5, 12, 3, 8, 6, 10, 4, 11, 2, 7, 1, 7, 9, 5, 12, 3, 8, 6, 10, 4, 11};
// Searched by PBP_BuildSpecialPlayerComment. Players 1000 to 1007 are also in pbpfactplayers, so
// they have both kinds of comment, from two unrelated blocks of ids.
const int16_t pbpspecialplayers[PBP_SPECIALPLAYERS] = {801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 811, 812, 813, 814, 815, 816, 817, 818, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011};
// Thirty counts, alternately 2 and 3, make 75 phrases from 11314 to 11388. Player 803 is third, so
// his start at 11314 + 2 + 3 = 11319 and he has 11319 and 11320. Raising one count shifts the
// start of all players after it.
const uint8_t pbpspecialcounts[PBP_SPECIALPLAYERS] = {2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3};

// Each row is a run of ids with holes: the column is added to 371, 445 or 501. Column 11 and
// column 27 hold 0 in all three rows, and the middle row also has 0 from column 28 on. Column 12
// is back on the run, with 371 + 12 = 383 in the first row, so the holes keep the later columns in
// step.
const int16_t pbppitchcalls[3][32] = {
    {371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 0, 383, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393, 394, 395, 396, 397, 0, 399, 400, 401, 402},
    {445, 446, 447, 448, 449, 450, 451, 452, 453, 454, 455, 0, 457, 458, 459, 460, 461, 462, 463, 464, 465, 466, 467, 468, 469, 470, 471, 0, 0, 0, 0, 0},
    {501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 0, 513, 514, 515, 516, 517, 518, 519, 520, 521, 522, 523, 524, 525, 526, 527, 0, 529, 530, 531, 532},
};
// An entry is 1411 plus its index unless it is negative. Index 32 would be 1443 but holds -2,
// index 55 holds -4, index 70 holds -8, and from index 19 on every tenth entry holds -1. A
// negative entry is not a phrase id, so the sign has to be tested before an entry is queued.
const int16_t pbpzoneten[90] = {1411, 1412, 1413, 1414, 1415, 1416, 1417, 1418, 1419, 1420, 1421, 1422, 1423, 1424, 1425, 1426, 1427, 1428, 1429, -1, 1431, 1432, 1433, 1434, 1435, 1436, 1437, 1438, 1439, -1, 1441, 1442, -2, 1444, 1445, 1446, 1447, 1448, 1449, -1, 1451, 1452, 1453, 1454, 1455, 1456, 1457, 1458, 1459, -1, 1461, 1462, 1463, 1464, 1465, -4, 1467, 1468, 1469, -1, 1471, 1472, 1473, 1474, 1475, 1476, 1477, 1478, 1479, -1, -8, 1482, 1483, 1484, 1485, 1486, 1487, 1488, 1489, -1, 1491, 1492, 1493, 1494, 1495, 1496, 1497, 1498, 1499, -1};
// Both rows are unbroken runs of 63, from 1524 and from 1618. The same column in the second row is
// always 94 higher: column 10 is 1534 and 1628.
const int16_t pbpzoneseven[2][63] = {{1524, 1525, 1526, 1527, 1528, 1529, 1530, 1531, 1532, 1533, 1534, 1535, 1536, 1537, 1538, 1539, 1540, 1541, 1542, 1543, 1544, 1545, 1546, 1547, 1548, 1549, 1550, 1551, 1552, 1553, 1554, 1555, 1556, 1557, 1558, 1559, 1560, 1561, 1562, 1563, 1564, 1565, 1566, 1567, 1568, 1569, 1570, 1571, 1572, 1573, 1574, 1575, 1576, 1577, 1578, 1579, 1580, 1581, 1582, 1583, 1584, 1585, 1586}, {1618, 1619, 1620, 1621, 1622, 1623, 1624, 1625, 1626, 1627, 1628, 1629, 1630, 1631, 1632, 1633, 1634, 1635, 1636, 1637, 1638, 1639, 1640, 1641, 1642, 1643, 1644, 1645, 1646, 1647, 1648, 1649, 1650, 1651, 1652, 1653, 1654, 1655, 1656, 1657, 1658, 1659, 1660, 1661, 1662, 1663, 1664, 1665, 1666, 1667, 1668, 1669, 1670, 1671, 1672, 1673, 1674, 1675, 1676, 1677, 1678, 1679, 1680}};
// An unbroken run of 32 ids, so entry i is 1584 + i and the last one is 1615.
const int16_t pbpzonefour[32] = {1584, 1585, 1586, 1587, 1588, 1589, 1590, 1591, 1592, 1593, 1594, 1595, 1596, 1597, 1598, 1599, 1600, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1608, 1609, 1610, 1611, 1612, 1613, 1614, 1615};

// Every number from 0 to 32 occurs exactly once, so no two clubs share a place. The last three
// entries stand for themselves. An edit has to swap two entries; overwriting one would leave a
// number twice in the map and another missing.
const uint8_t pbpclubmap1[33] = {0, 7, 14, 21, 28, 5, 12, 19, 26, 3, 10, 17, 24, 1, 8, 15, 22, 29, 6, 13, 20, 27, 4, 11, 18, 25, 2, 9, 16, 23, 30, 31, 32};
// A second one-to-one map over the same 33 numbers in a different order, again with 30, 31 and 32
// unchanged. Entry 1 is 14 here and 7 in pbpclubmap1, so the two cannot stand in for each other.
const uint8_t pbpclubmap2[33] = {3, 14, 25, 6, 17, 28, 9, 20, 1, 12, 23, 4, 15, 26, 7, 18, 29, 10, 21, 2, 13, 24, 5, 16, 27, 8, 19, 0, 11, 22, 30, 31, 32};

// The 38 ids lie between 4198 and 4237, with 4208 and 4233 left out, and the first eleven or so
// are not in rising order. An id therefore has to be read from the table and cannot be computed
// from the index: index 0 is 4218 and index 3 is 4198.
const int16_t pbpbydev[38] = {4218, 4205, 4207, 4198, 4201, 4199, 4200, 4202, 4203, 4204, 4206, 4209, 4210, 4211, 4212, 4213, 4214, 4215, 4216, 4217, 4219, 4220, 4221, 4222, 4223, 4224, 4225, 4226, 4227, 4228, 4229, 4230, 4231, 4232, 4234, 4235, 4236, 4237};
