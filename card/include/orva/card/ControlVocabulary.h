/*
 * Gives the driver's lines and controls fixed 16-bit numbers and builds from them the four-part
 * address that names one mixer value. Lines are laid out in contiguous families, so a helper such
 * as lineOut reaches a member by adding a zero-based index to the family's first id. A caller
 * picks a destination line, a source line or LINE_NO_SOURCE, and a control, and turns them into a
 * ControlAddress through pathControl, lineControl or adapterControl; the benchmarks pass that to
 * CMixerAPI. The scene predicates cut the same numbering into destinations below LINE_NO_SOURCE
 * and sources above it. The order of the line ids therefore carries meaning: the helpers and the
 * range checks both depend on it.
 */
#pragma once

// The driver's vocabulary: line ids and control ids, their names as scene files spell them, and
// the addressing rules every caller follows.

#include <cstdint>
#include <string_view>

namespace orva::card
{

// One more than the highest line id, LINE_DIGITALOUT_16 = 185, since the ids run from 0 without
// gaps; a valid id satisfies 0 <= id < 186. This is a plain literal, not computed from the list
// below, so adding a line means raising it by hand.
inline constexpr int lineCount = 186;
// The same rule for controls: CONTROL_MIXER_LOCK = 268, plus 1. Lines and controls are two
// separate numberings that overlap and share the type uint16_t, so 6 is CONTROL_VOLUME as a
// control but LINE_OUT_7 as a line, and the compiler does not notice when one is passed for the
// other.
inline constexpr int controlCount = 269;

// Line ids.
inline constexpr uint16_t LINE_OUT_1 = 0;
inline constexpr uint16_t LINE_OUT_2 = 1;
inline constexpr uint16_t LINE_OUT_3 = 2;
inline constexpr uint16_t LINE_OUT_4 = 3;
inline constexpr uint16_t LINE_OUT_5 = 4;
inline constexpr uint16_t LINE_OUT_6 = 5;
inline constexpr uint16_t LINE_OUT_7 = 6;
inline constexpr uint16_t LINE_OUT_8 = 7;
inline constexpr uint16_t LINE_OUT_9 = 8;
inline constexpr uint16_t LINE_OUT_10 = 9;
inline constexpr uint16_t LINE_OUT_11 = 10;
inline constexpr uint16_t LINE_OUT_12 = 11;
inline constexpr uint16_t LINE_OUT_13 = 12;
inline constexpr uint16_t LINE_OUT_14 = 13;
inline constexpr uint16_t LINE_OUT_15 = 14;
inline constexpr uint16_t LINE_OUT_16 = 15;
inline constexpr uint16_t LINE_OUT_17 = 16;
inline constexpr uint16_t LINE_OUT_18 = 17;
inline constexpr uint16_t LINE_OUT_19 = 18;
inline constexpr uint16_t LINE_OUT_20 = 19;
inline constexpr uint16_t LINE_OUT_21 = 20;
inline constexpr uint16_t LINE_OUT_22 = 21;
inline constexpr uint16_t LINE_OUT_23 = 22;
inline constexpr uint16_t LINE_OUT_24 = 23;
inline constexpr uint16_t LINE_OUT_25 = 24;
inline constexpr uint16_t LINE_OUT_26 = 25;
inline constexpr uint16_t LINE_OUT_27 = 26;
inline constexpr uint16_t LINE_OUT_28 = 27;
inline constexpr uint16_t LINE_OUT_29 = 28;
inline constexpr uint16_t LINE_OUT_30 = 29;
inline constexpr uint16_t LINE_OUT_31 = 30;
inline constexpr uint16_t LINE_OUT_32 = 31;
// The record family starts right after the 32 outputs, and its names count from 0, so
// LINE_RECORD_n has id 32 + n, while LINE_OUT_n has id n - 1.
inline constexpr uint16_t LINE_RECORD_0 = 32;
inline constexpr uint16_t LINE_RECORD_1 = 33;
inline constexpr uint16_t LINE_RECORD_2 = 34;
inline constexpr uint16_t LINE_RECORD_3 = 35;
inline constexpr uint16_t LINE_RECORD_4 = 36;
inline constexpr uint16_t LINE_RECORD_5 = 37;
inline constexpr uint16_t LINE_RECORD_6 = 38;
inline constexpr uint16_t LINE_RECORD_7 = 39;
inline constexpr uint16_t LINE_RECORD_8 = 40;
inline constexpr uint16_t LINE_RECORD_9 = 41;
inline constexpr uint16_t LINE_RECORD_10 = 42;
inline constexpr uint16_t LINE_RECORD_11 = 43;
inline constexpr uint16_t LINE_RECORD_12 = 44;
inline constexpr uint16_t LINE_RECORD_13 = 45;
inline constexpr uint16_t LINE_RECORD_14 = 46;
inline constexpr uint16_t LINE_RECORD_15 = 47;
// Ids 48 to 50 are single lines, not members of an indexed family. They close the destination
// range: isSceneDestination accepts everything up to LINE_ZEPHRA, so a line moved beyond 50 would
// no longer count as a destination.
inline constexpr uint16_t LINE_ADAPTER = 48;
inline constexpr uint16_t LINE_OLINK = 49;
inline constexpr uint16_t LINE_ZEPHRA = 50;
// Stands in the source field of an address when the control belongs to a line itself. It sits
// exactly between the scene destinations (up to 50) and the scene sources (from 52), so neither
// predicate accepts it, and no real source line can be confused with it.
inline constexpr uint16_t LINE_NO_SOURCE = 51;
// Sixteen source lines are enough for 32 channels because each carries two: StripsBench addresses
// channel i as line i / 2 with channel i & 1. Channel 5, for example, is LINE_SRC_RECORD_2 (54),
// channel 1. The outputs differ: there the same code uses one line per channel, lineOut(i).
inline constexpr uint16_t LINE_SRC_RECORD_0 = 52;
inline constexpr uint16_t LINE_SRC_RECORD_1 = 53;
inline constexpr uint16_t LINE_SRC_RECORD_2 = 54;
inline constexpr uint16_t LINE_SRC_RECORD_3 = 55;
inline constexpr uint16_t LINE_SRC_RECORD_4 = 56;
inline constexpr uint16_t LINE_SRC_RECORD_5 = 57;
inline constexpr uint16_t LINE_SRC_RECORD_6 = 58;
inline constexpr uint16_t LINE_SRC_RECORD_7 = 59;
inline constexpr uint16_t LINE_SRC_RECORD_8 = 60;
inline constexpr uint16_t LINE_SRC_RECORD_9 = 61;
inline constexpr uint16_t LINE_SRC_RECORD_10 = 62;
inline constexpr uint16_t LINE_SRC_RECORD_11 = 63;
inline constexpr uint16_t LINE_SRC_RECORD_12 = 64;
inline constexpr uint16_t LINE_SRC_RECORD_13 = 65;
inline constexpr uint16_t LINE_SRC_RECORD_14 = 66;
inline constexpr uint16_t LINE_SRC_RECORD_15 = 67;
// Follows the record sources without a gap, so LINE_SRC_PLAY_n is 68 + n, and always 16 above the
// LINE_SRC_RECORD line with the same number.
inline constexpr uint16_t LINE_SRC_PLAY_0 = 68;
inline constexpr uint16_t LINE_SRC_PLAY_1 = 69;
inline constexpr uint16_t LINE_SRC_PLAY_2 = 70;
inline constexpr uint16_t LINE_SRC_PLAY_3 = 71;
inline constexpr uint16_t LINE_SRC_PLAY_4 = 72;
inline constexpr uint16_t LINE_SRC_PLAY_5 = 73;
inline constexpr uint16_t LINE_SRC_PLAY_6 = 74;
inline constexpr uint16_t LINE_SRC_PLAY_7 = 75;
inline constexpr uint16_t LINE_SRC_PLAY_8 = 76;
inline constexpr uint16_t LINE_SRC_PLAY_9 = 77;
inline constexpr uint16_t LINE_SRC_PLAY_10 = 78;
inline constexpr uint16_t LINE_SRC_PLAY_11 = 79;
inline constexpr uint16_t LINE_SRC_PLAY_12 = 80;
inline constexpr uint16_t LINE_SRC_PLAY_13 = 81;
inline constexpr uint16_t LINE_SRC_PLAY_14 = 82;
inline constexpr uint16_t LINE_SRC_PLAY_15 = 83;
// A different family from LINE_SRC_PLAY_n, despite the similar name, and not interchangeable with
// it. StripsBench sets the volume and mute of a play source into an output through lineSrcPlay,
// but the peak meter of that path through LINE_PLAY_0.
inline constexpr uint16_t LINE_PLAY_0 = 84;
inline constexpr uint16_t LINE_PLAY_1 = 85;
inline constexpr uint16_t LINE_PLAY_2 = 86;
inline constexpr uint16_t LINE_PLAY_3 = 87;
inline constexpr uint16_t LINE_PLAY_4 = 88;
inline constexpr uint16_t LINE_PLAY_5 = 89;
inline constexpr uint16_t LINE_PLAY_6 = 90;
inline constexpr uint16_t LINE_PLAY_7 = 91;
inline constexpr uint16_t LINE_PLAY_8 = 92;
inline constexpr uint16_t LINE_PLAY_9 = 93;
inline constexpr uint16_t LINE_PLAY_10 = 94;
inline constexpr uint16_t LINE_PLAY_11 = 95;
inline constexpr uint16_t LINE_PLAY_12 = 96;
inline constexpr uint16_t LINE_PLAY_13 = 97;
inline constexpr uint16_t LINE_PLAY_14 = 98;
inline constexpr uint16_t LINE_PLAY_15 = 99;
// This family has 22 members, not 16, so the families after it do not start at a multiple of 16
// from LINE_PLAY_0. Its names count from 1: LINE_PLAYMIX_22 is 100 + 21 = 121.
inline constexpr uint16_t LINE_PLAYMIX_1 = 100;
inline constexpr uint16_t LINE_PLAYMIX_2 = 101;
inline constexpr uint16_t LINE_PLAYMIX_3 = 102;
inline constexpr uint16_t LINE_PLAYMIX_4 = 103;
inline constexpr uint16_t LINE_PLAYMIX_5 = 104;
inline constexpr uint16_t LINE_PLAYMIX_6 = 105;
inline constexpr uint16_t LINE_PLAYMIX_7 = 106;
inline constexpr uint16_t LINE_PLAYMIX_8 = 107;
inline constexpr uint16_t LINE_PLAYMIX_9 = 108;
inline constexpr uint16_t LINE_PLAYMIX_10 = 109;
inline constexpr uint16_t LINE_PLAYMIX_11 = 110;
inline constexpr uint16_t LINE_PLAYMIX_12 = 111;
inline constexpr uint16_t LINE_PLAYMIX_13 = 112;
inline constexpr uint16_t LINE_PLAYMIX_14 = 113;
inline constexpr uint16_t LINE_PLAYMIX_15 = 114;
inline constexpr uint16_t LINE_PLAYMIX_16 = 115;
inline constexpr uint16_t LINE_PLAYMIX_17 = 116;
inline constexpr uint16_t LINE_PLAYMIX_18 = 117;
inline constexpr uint16_t LINE_PLAYMIX_19 = 118;
inline constexpr uint16_t LINE_PLAYMIX_20 = 119;
inline constexpr uint16_t LINE_PLAYMIX_21 = 120;
inline constexpr uint16_t LINE_PLAYMIX_22 = 121;
// The first of four port families of 16 lines each, starting at 122, 138, 154 and 170. Output
// ports lie in the scene source range along with the input ports, so isSceneSource accepts both;
// it tests position in the numbering, not the direction of a port.
inline constexpr uint16_t LINE_ANALOGIN_1 = 122;
inline constexpr uint16_t LINE_ANALOGIN_2 = 123;
inline constexpr uint16_t LINE_ANALOGIN_3 = 124;
inline constexpr uint16_t LINE_ANALOGIN_4 = 125;
inline constexpr uint16_t LINE_ANALOGIN_5 = 126;
inline constexpr uint16_t LINE_ANALOGIN_6 = 127;
inline constexpr uint16_t LINE_ANALOGIN_7 = 128;
inline constexpr uint16_t LINE_ANALOGIN_8 = 129;
inline constexpr uint16_t LINE_ANALOGIN_9 = 130;
inline constexpr uint16_t LINE_ANALOGIN_10 = 131;
inline constexpr uint16_t LINE_ANALOGIN_11 = 132;
inline constexpr uint16_t LINE_ANALOGIN_12 = 133;
inline constexpr uint16_t LINE_ANALOGIN_13 = 134;
inline constexpr uint16_t LINE_ANALOGIN_14 = 135;
inline constexpr uint16_t LINE_ANALOGIN_15 = 136;
inline constexpr uint16_t LINE_ANALOGIN_16 = 137;
inline constexpr uint16_t LINE_DIGITALIN_1 = 138;
inline constexpr uint16_t LINE_DIGITALIN_2 = 139;
inline constexpr uint16_t LINE_DIGITALIN_3 = 140;
inline constexpr uint16_t LINE_DIGITALIN_4 = 141;
inline constexpr uint16_t LINE_DIGITALIN_5 = 142;
inline constexpr uint16_t LINE_DIGITALIN_6 = 143;
inline constexpr uint16_t LINE_DIGITALIN_7 = 144;
inline constexpr uint16_t LINE_DIGITALIN_8 = 145;
inline constexpr uint16_t LINE_DIGITALIN_9 = 146;
inline constexpr uint16_t LINE_DIGITALIN_10 = 147;
inline constexpr uint16_t LINE_DIGITALIN_11 = 148;
inline constexpr uint16_t LINE_DIGITALIN_12 = 149;
inline constexpr uint16_t LINE_DIGITALIN_13 = 150;
inline constexpr uint16_t LINE_DIGITALIN_14 = 151;
inline constexpr uint16_t LINE_DIGITALIN_15 = 152;
inline constexpr uint16_t LINE_DIGITALIN_16 = 153;
inline constexpr uint16_t LINE_ANALOGOUT_1 = 154;
inline constexpr uint16_t LINE_ANALOGOUT_2 = 155;
inline constexpr uint16_t LINE_ANALOGOUT_3 = 156;
inline constexpr uint16_t LINE_ANALOGOUT_4 = 157;
inline constexpr uint16_t LINE_ANALOGOUT_5 = 158;
inline constexpr uint16_t LINE_ANALOGOUT_6 = 159;
inline constexpr uint16_t LINE_ANALOGOUT_7 = 160;
inline constexpr uint16_t LINE_ANALOGOUT_8 = 161;
inline constexpr uint16_t LINE_ANALOGOUT_9 = 162;
inline constexpr uint16_t LINE_ANALOGOUT_10 = 163;
inline constexpr uint16_t LINE_ANALOGOUT_11 = 164;
inline constexpr uint16_t LINE_ANALOGOUT_12 = 165;
inline constexpr uint16_t LINE_ANALOGOUT_13 = 166;
inline constexpr uint16_t LINE_ANALOGOUT_14 = 167;
inline constexpr uint16_t LINE_ANALOGOUT_15 = 168;
inline constexpr uint16_t LINE_ANALOGOUT_16 = 169;
inline constexpr uint16_t LINE_DIGITALOUT_1 = 170;
inline constexpr uint16_t LINE_DIGITALOUT_2 = 171;
inline constexpr uint16_t LINE_DIGITALOUT_3 = 172;
inline constexpr uint16_t LINE_DIGITALOUT_4 = 173;
inline constexpr uint16_t LINE_DIGITALOUT_5 = 174;
inline constexpr uint16_t LINE_DIGITALOUT_6 = 175;
inline constexpr uint16_t LINE_DIGITALOUT_7 = 176;
inline constexpr uint16_t LINE_DIGITALOUT_8 = 177;
inline constexpr uint16_t LINE_DIGITALOUT_9 = 178;
inline constexpr uint16_t LINE_DIGITALOUT_10 = 179;
inline constexpr uint16_t LINE_DIGITALOUT_11 = 180;
inline constexpr uint16_t LINE_DIGITALOUT_12 = 181;
inline constexpr uint16_t LINE_DIGITALOUT_13 = 182;
inline constexpr uint16_t LINE_DIGITALOUT_14 = 183;
inline constexpr uint16_t LINE_DIGITALOUT_15 = 184;
// The last line id, on which two other constants rest: lineCount is this value plus 1, and
// lastSceneSource is this line. A line added after it lies outside both until they are changed
// too.
inline constexpr uint16_t LINE_DIGITALOUT_16 = 185;

// Control ids.
inline constexpr uint16_t CONTROL_NUMCHANNELS = 0;
inline constexpr uint16_t CONTROL_SOURCE = 1;
inline constexpr uint16_t CONTROL_SOURCE_LEFT = 2;
inline constexpr uint16_t CONTROL_SOURCE_RIGHT = 3;
inline constexpr uint16_t CONTROL_OVERLOAD = 4;
inline constexpr uint16_t CONTROL_PEAKMETER = 5;
// One id serves two places. With a source line in the address it is the volume of that source into
// the destination; with LINE_NO_SOURCE it is the volume of the line itself. StripsBench sets both
// kinds on LINE_OUT_1, so the control id alone does not identify a value. CONTROL_MUTE works the
// same way.
inline constexpr uint16_t CONTROL_VOLUME = 6;
inline constexpr uint16_t CONTROL_MUTE = 7;
inline constexpr uint16_t CONTROL_DITHER = 8;
inline constexpr uint16_t CONTROL_MONITOR = 9;
inline constexpr uint16_t CONTROL_PHASE = 10;
inline constexpr uint16_t CONTROL_DITHER_DEPTH = 11;
inline constexpr uint16_t CONTROL_OVERRUN_COUNT = 12;
inline constexpr uint16_t CONTROL_SAMPLE_COUNT = 13;
inline constexpr uint16_t CONTROL_SAMPLE_FORMAT = 14;
inline constexpr uint16_t CONTROL_INPUT_SOURCE = 15;
inline constexpr uint16_t CONTROL_CLOCKSOURCE = 16;
inline constexpr uint16_t CONTROL_CLOCKRATE = 17;
inline constexpr uint16_t CONTROL_CLOCKRATE_SELECT = 18;
inline constexpr uint16_t CONTROL_CLOCKRATE_LOCK = 19;
inline constexpr uint16_t CONTROL_WIDEWIREIN = 20;
inline constexpr uint16_t CONTROL_WIDEWIREOUT = 21;
inline constexpr uint16_t CONTROL_TRUELOCK_STATUS = 22;
inline constexpr uint16_t CONTROL_AUTOCLOCKSELECT = 23;
inline constexpr uint16_t CONTROL_CLOCKSOURCE_PREFERRED = 24;
// The counters are sixteen separate controls, not sixteen channels of one control. Counter n has
// id 24 + n, so counter 16 is 40.
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_1 = 25;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_2 = 26;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_3 = 27;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_4 = 28;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_5 = 29;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_6 = 30;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_7 = 31;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_8 = 32;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_9 = 33;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_10 = 34;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_11 = 35;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_12 = 36;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_13 = 37;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_14 = 38;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_15 = 39;
inline constexpr uint16_t CONTROL_FREQUENCY_COUNTER_16 = 40;
inline constexpr uint16_t CONTROL_AES50_STATUS = 41;
inline constexpr uint16_t CONTROL_DIGITAL_FORMAT = 42;
inline constexpr uint16_t CONTROL_SRC_MODE = 43;
inline constexpr uint16_t CONTROL_SRC_RATIO = 44;
inline constexpr uint16_t CONTROL_DIGITALIN_RATE = 45;
inline constexpr uint16_t CONTROL_DIGITALIN_MUTE_ON_ERROR = 46;
inline constexpr uint16_t CONTROL_DIGITALIN_STATUS = 47;
inline constexpr uint16_t CONTROL_DIGITALOUT_STATUS = 48;
inline constexpr uint16_t CONTROL_TRIM = 49;
inline constexpr uint16_t CONTROL_MONITOR_SOURCE = 50;
inline constexpr uint16_t CONTROL_LEVELS = 51;
inline constexpr uint16_t CONTROL_AIN12_TRIM = 52;
inline constexpr uint16_t CONTROL_AIN34_TRIM = 53;
inline constexpr uint16_t CONTROL_AIN56_TRIM = 54;
inline constexpr uint16_t CONTROL_AOUT12_TRIM = 55;
inline constexpr uint16_t CONTROL_AOUT34_TRIM = 56;
inline constexpr uint16_t CONTROL_AOUT56_TRIM = 57;
inline constexpr uint16_t CONTROL_SYNCIN_NTSC = 58;
// Inputs 1 to 4 take four ids each, in the order status, rate, SRC mode, SRC ratio. The status of
// input n is 59 + 4 * (n - 1): input 3 gives 67. The stride holds only up to input 5, whose block
// is longer.
inline constexpr uint16_t CONTROL_DIGITALIN1_STATUS = 59;
inline constexpr uint16_t CONTROL_DIGITALIN1_RATE = 60;
inline constexpr uint16_t CONTROL_DIO1_SRC_MODE = 61;
inline constexpr uint16_t CONTROL_DIO1_SRC_RATIO = 62;
inline constexpr uint16_t CONTROL_DIGITALIN2_STATUS = 63;
inline constexpr uint16_t CONTROL_DIGITALIN2_RATE = 64;
inline constexpr uint16_t CONTROL_DIO2_SRC_MODE = 65;
inline constexpr uint16_t CONTROL_DIO2_SRC_RATIO = 66;
inline constexpr uint16_t CONTROL_DIGITALIN3_STATUS = 67;
inline constexpr uint16_t CONTROL_DIGITALIN3_RATE = 68;
inline constexpr uint16_t CONTROL_DIO3_SRC_MODE = 69;
inline constexpr uint16_t CONTROL_DIO3_SRC_RATIO = 70;
inline constexpr uint16_t CONTROL_DIGITALIN4_STATUS = 71;
inline constexpr uint16_t CONTROL_DIGITALIN4_RATE = 72;
inline constexpr uint16_t CONTROL_DIO4_SRC_MODE = 73;
inline constexpr uint16_t CONTROL_DIO4_SRC_RATIO = 74;
// From input 5 on a block has six ids, because an SRC_ENABLE and an SRC_RATIO of the DIGITALIN
// kind come between the rate and the DIO pair. The status of input n is 75 + 6 * (n - 5), so input
// 6 is 81; the four-id stride of the earlier inputs would give 79, which is CONTROL_DIO5_SRC_MODE.
// The DIO mode is likewise 4 ids after the status here, not 2.
inline constexpr uint16_t CONTROL_DIGITALIN5_STATUS = 75;
inline constexpr uint16_t CONTROL_DIGITALIN5_RATE = 76;
inline constexpr uint16_t CONTROL_DIGITALIN5_SRC_ENABLE = 77;
inline constexpr uint16_t CONTROL_DIGITALIN5_SRC_RATIO = 78;
inline constexpr uint16_t CONTROL_DIO5_SRC_MODE = 79;
inline constexpr uint16_t CONTROL_DIO5_SRC_RATIO = 80;
inline constexpr uint16_t CONTROL_DIGITALIN6_STATUS = 81;
inline constexpr uint16_t CONTROL_DIGITALIN6_RATE = 82;
inline constexpr uint16_t CONTROL_DIGITALIN6_SRC_ENABLE = 83;
inline constexpr uint16_t CONTROL_DIGITALIN6_SRC_RATIO = 84;
inline constexpr uint16_t CONTROL_DIO6_SRC_MODE = 85;
inline constexpr uint16_t CONTROL_DIO6_SRC_RATIO = 86;
inline constexpr uint16_t CONTROL_DIGITALIN7_STATUS = 87;
inline constexpr uint16_t CONTROL_DIGITALIN7_RATE = 88;
inline constexpr uint16_t CONTROL_DIGITALIN7_SRC_ENABLE = 89;
inline constexpr uint16_t CONTROL_DIGITALIN7_SRC_RATIO = 90;
inline constexpr uint16_t CONTROL_DIO7_SRC_MODE = 91;
inline constexpr uint16_t CONTROL_DIO7_SRC_RATIO = 92;
inline constexpr uint16_t CONTROL_DIGITALIN8_STATUS = 93;
inline constexpr uint16_t CONTROL_DIGITALIN8_RATE = 94;
inline constexpr uint16_t CONTROL_DIGITALIN8_SRC_ENABLE = 95;
inline constexpr uint16_t CONTROL_DIGITALIN8_SRC_RATIO = 96;
inline constexpr uint16_t CONTROL_DIO8_SRC_MODE = 97;
inline constexpr uint16_t CONTROL_DIO8_SRC_RATIO = 98;
// The output statuses are consecutive, with no other controls between them: output n is 98 + n, so
// output 8 is 106.
inline constexpr uint16_t CONTROL_DIGITALOUT1_STATUS = 99;
inline constexpr uint16_t CONTROL_DIGITALOUT2_STATUS = 100;
inline constexpr uint16_t CONTROL_DIGITALOUT3_STATUS = 101;
inline constexpr uint16_t CONTROL_DIGITALOUT4_STATUS = 102;
inline constexpr uint16_t CONTROL_DIGITALOUT5_STATUS = 103;
inline constexpr uint16_t CONTROL_DIGITALOUT6_STATUS = 104;
inline constexpr uint16_t CONTROL_DIGITALOUT7_STATUS = 105;
inline constexpr uint16_t CONTROL_DIGITALOUT8_STATUS = 106;
inline constexpr uint16_t CONTROL_LTCIN_LOCKED = 107;
inline constexpr uint16_t CONTROL_LTCIN_DIRECTION = 108;
inline constexpr uint16_t CONTROL_LTCIN_DROPFRAME = 109;
inline constexpr uint16_t CONTROL_LTCIN_FRAMERATE = 110;
inline constexpr uint16_t CONTROL_LTCIN_POSITION = 111;
inline constexpr uint16_t CONTROL_LTCOUT_ENABLE = 112;
inline constexpr uint16_t CONTROL_LTCOUT_FRAMERATE = 113;
inline constexpr uint16_t CONTROL_LTCOUT_DROPFRAME = 114;
inline constexpr uint16_t CONTROL_LTCOUT_SYNCSOURCE = 115;
inline constexpr uint16_t CONTROL_LTCOUT_POSITION = 116;
// Starts a block of 37 ids (117 to 153) that is repeated in the same order for OL2. The OL2 twin
// of an OL1 control is found by adding 37: CONTROL_OL1_AES_CLKSRC 128 becomes
// CONTROL_OL2_AES_CLKSRC 165. A control inserted into one block only would break that
// correspondence.
inline constexpr uint16_t CONTROL_OL1_DEVICEID = 117;
inline constexpr uint16_t CONTROL_OL1_PCBREV = 118;
inline constexpr uint16_t CONTROL_OL1_FIRMWAREREV = 119;
inline constexpr uint16_t CONTROL_OL1_OUTSEL = 120;
inline constexpr uint16_t CONTROL_OL1_LTMODE = 121;
inline constexpr uint16_t CONTROL_OL1_ADAT_CLKSRC = 122;
inline constexpr uint16_t CONTROL_OL1_ADAT_IN1_LOCK = 123;
inline constexpr uint16_t CONTROL_OL1_ADAT_IN2_LOCK = 124;
inline constexpr uint16_t CONTROL_OL1_ADAT_POSITION = 125;
inline constexpr uint16_t CONTROL_OL1_ADAT_CUEPOINT_ENABLE = 126;
inline constexpr uint16_t CONTROL_OL1_ADAT_CUEPOINT = 127;
inline constexpr uint16_t CONTROL_OL1_AES_CLKSRC = 128;
inline constexpr uint16_t CONTROL_OL1_AES_WIDEWIRE = 129;
// D1 to D4 take six ids each, so the same field of the next one is 6 higher: the formats are 130,
// 136, 142 and 148. The order inside a group is format, SRC mode, rate, SRC ratio, input status,
// output status, which is not the order of the CONTROL_DIGITALIN1 group above.
inline constexpr uint16_t CONTROL_OL1_D1_FORMAT = 130;
inline constexpr uint16_t CONTROL_OL1_DI1_SRC_MODE = 131;
inline constexpr uint16_t CONTROL_OL1_DI1_RATE = 132;
inline constexpr uint16_t CONTROL_OL1_DI1_SRC_RATIO = 133;
inline constexpr uint16_t CONTROL_OL1_DI1_STATUS = 134;
inline constexpr uint16_t CONTROL_OL1_DO1_STATUS = 135;
inline constexpr uint16_t CONTROL_OL1_D2_FORMAT = 136;
inline constexpr uint16_t CONTROL_OL1_DI2_SRC_MODE = 137;
inline constexpr uint16_t CONTROL_OL1_DI2_RATE = 138;
inline constexpr uint16_t CONTROL_OL1_DI2_SRC_RATIO = 139;
inline constexpr uint16_t CONTROL_OL1_DI2_STATUS = 140;
inline constexpr uint16_t CONTROL_OL1_DO2_STATUS = 141;
inline constexpr uint16_t CONTROL_OL1_D3_FORMAT = 142;
inline constexpr uint16_t CONTROL_OL1_DI3_SRC_MODE = 143;
inline constexpr uint16_t CONTROL_OL1_DI3_RATE = 144;
inline constexpr uint16_t CONTROL_OL1_DI3_SRC_RATIO = 145;
inline constexpr uint16_t CONTROL_OL1_DI3_STATUS = 146;
inline constexpr uint16_t CONTROL_OL1_DO3_STATUS = 147;
inline constexpr uint16_t CONTROL_OL1_D4_FORMAT = 148;
inline constexpr uint16_t CONTROL_OL1_DI4_SRC_MODE = 149;
inline constexpr uint16_t CONTROL_OL1_DI4_RATE = 150;
inline constexpr uint16_t CONTROL_OL1_DI4_SRC_RATIO = 151;
inline constexpr uint16_t CONTROL_OL1_DI4_STATUS = 152;
inline constexpr uint16_t CONTROL_OL1_DO4_STATUS = 153;
// Start of the second block, 154 to 190, laid out like the OL1 block at an offset of 37.
inline constexpr uint16_t CONTROL_OL2_DEVICEID = 154;
inline constexpr uint16_t CONTROL_OL2_PCBREV = 155;
inline constexpr uint16_t CONTROL_OL2_FIRMWAREREV = 156;
inline constexpr uint16_t CONTROL_OL2_OUTSEL = 157;
inline constexpr uint16_t CONTROL_OL2_LTMODE = 158;
inline constexpr uint16_t CONTROL_OL2_ADAT_CLKSRC = 159;
inline constexpr uint16_t CONTROL_OL2_ADAT_IN1_LOCK = 160;
inline constexpr uint16_t CONTROL_OL2_ADAT_IN2_LOCK = 161;
inline constexpr uint16_t CONTROL_OL2_ADAT_POSITION = 162;
inline constexpr uint16_t CONTROL_OL2_ADAT_CUEPOINT_ENABLE = 163;
inline constexpr uint16_t CONTROL_OL2_ADAT_CUEPOINT = 164;
inline constexpr uint16_t CONTROL_OL2_AES_CLKSRC = 165;
inline constexpr uint16_t CONTROL_OL2_AES_WIDEWIRE = 166;
inline constexpr uint16_t CONTROL_OL2_D1_FORMAT = 167;
inline constexpr uint16_t CONTROL_OL2_DI1_SRC_MODE = 168;
inline constexpr uint16_t CONTROL_OL2_DI1_RATE = 169;
inline constexpr uint16_t CONTROL_OL2_DI1_SRC_RATIO = 170;
inline constexpr uint16_t CONTROL_OL2_DI1_STATUS = 171;
inline constexpr uint16_t CONTROL_OL2_DO1_STATUS = 172;
inline constexpr uint16_t CONTROL_OL2_D2_FORMAT = 173;
inline constexpr uint16_t CONTROL_OL2_DI2_SRC_MODE = 174;
inline constexpr uint16_t CONTROL_OL2_DI2_RATE = 175;
inline constexpr uint16_t CONTROL_OL2_DI2_SRC_RATIO = 176;
inline constexpr uint16_t CONTROL_OL2_DI2_STATUS = 177;
inline constexpr uint16_t CONTROL_OL2_DO2_STATUS = 178;
inline constexpr uint16_t CONTROL_OL2_D3_FORMAT = 179;
inline constexpr uint16_t CONTROL_OL2_DI3_SRC_MODE = 180;
inline constexpr uint16_t CONTROL_OL2_DI3_RATE = 181;
inline constexpr uint16_t CONTROL_OL2_DI3_SRC_RATIO = 182;
inline constexpr uint16_t CONTROL_OL2_DI3_STATUS = 183;
inline constexpr uint16_t CONTROL_OL2_DO3_STATUS = 184;
inline constexpr uint16_t CONTROL_OL2_D4_FORMAT = 185;
inline constexpr uint16_t CONTROL_OL2_DI4_SRC_MODE = 186;
inline constexpr uint16_t CONTROL_OL2_DI4_RATE = 187;
inline constexpr uint16_t CONTROL_OL2_DI4_SRC_RATIO = 188;
inline constexpr uint16_t CONTROL_OL2_DI4_STATUS = 189;
inline constexpr uint16_t CONTROL_OL2_DO4_STATUS = 190;
inline constexpr uint16_t CONTROL_FP_ANALOGOUT_SOURCE = 191;
inline constexpr uint16_t CONTROL_FP_DIGITALOUT_SOURCE = 192;
inline constexpr uint16_t CONTROL_FP_METER_SOURCE = 193;
inline constexpr uint16_t CONTROL_OSLOT_OUT_SOURCE = 194;
inline constexpr uint16_t CONTROL_TRIM_ORIGIN = 195;
inline constexpr uint16_t CONTROL_FP_TRIM = 196;
// Each of these controls covers four channels, and the ids are not in plain channel order: inputs
// 1 to 16 are 197 to 200, then come outputs 1 to 16.
inline constexpr uint16_t CONTROL_TRIM_AIN_1_4 = 197;
inline constexpr uint16_t CONTROL_TRIM_AIN_5_8 = 198;
inline constexpr uint16_t CONTROL_TRIM_AIN_9_12 = 199;
inline constexpr uint16_t CONTROL_TRIM_AIN_13_16 = 200;
inline constexpr uint16_t CONTROL_TRIM_AOUT_1_4 = 201;
inline constexpr uint16_t CONTROL_TRIM_AOUT_5_8 = 202;
inline constexpr uint16_t CONTROL_TRIM_AOUT_9_12 = 203;
inline constexpr uint16_t CONTROL_TRIM_AOUT_13_16 = 204;
// Inputs 17 to 32 resume here, after the first outputs. Counting on from CONTROL_TRIM_AIN_13_16 =
// 200 would give 201, which is CONTROL_TRIM_AOUT_1_4, so code that steps through all inputs must
// jump from 200 to 205; the outputs likewise jump from 204 to 209.
inline constexpr uint16_t CONTROL_TRIM_AIN_17_20 = 205;
inline constexpr uint16_t CONTROL_TRIM_AIN_21_24 = 206;
inline constexpr uint16_t CONTROL_TRIM_AIN_25_28 = 207;
inline constexpr uint16_t CONTROL_TRIM_AIN_29_32 = 208;
inline constexpr uint16_t CONTROL_TRIM_AOUT_17_20 = 209;
inline constexpr uint16_t CONTROL_TRIM_AOUT_21_24 = 210;
inline constexpr uint16_t CONTROL_TRIM_AOUT_25_28 = 211;
inline constexpr uint16_t CONTROL_TRIM_AOUT_29_32 = 212;
inline constexpr uint16_t CONTROL_IDENTIFY = 213;
inline constexpr uint16_t CONTROL_INT_TEMP = 214;
inline constexpr uint16_t CONTROL_FW_ERASE_COUNT = 215;
inline constexpr uint16_t CONTROL_FW_COMPLETE_COUNT = 216;
inline constexpr uint16_t CONTROL_SETTINGS_STORE_COUNT = 217;
// The A and B variants are ids of their own, apart from CONTROL_VOLUME, CONTROL_MUTE and
// CONTROL_SOURCE. Each set is volume, mute, source, so a B control is its A control plus 3: 218
// and 221 for the volumes.
inline constexpr uint16_t CONTROL_VOLUMEA = 218;
inline constexpr uint16_t CONTROL_MUTEA = 219;
inline constexpr uint16_t CONTROL_SOURCEA = 220;
inline constexpr uint16_t CONTROL_VOLUMEB = 221;
inline constexpr uint16_t CONTROL_MUTEB = 222;
inline constexpr uint16_t CONTROL_SOURCEB = 223;
inline constexpr uint16_t CONTROL_DITHER_TYPE = 224;
inline constexpr uint16_t CONTROL_PLAY_DITHER = 225;
inline constexpr uint16_t CONTROL_RECORD_DITHER = 226;
inline constexpr uint16_t CONTROL_ADDA_RECALIBRATE = 227;
inline constexpr uint16_t CONTROL_AD_RECALIBRATE = 228;
inline constexpr uint16_t CONTROL_DA_RECALIBRATE = 229;
inline constexpr uint16_t CONTROL_AUTO_RECALIBRATE = 230;
inline constexpr uint16_t CONTROL_AIN12_HPF = 231;
inline constexpr uint16_t CONTROL_AIN34_HPF = 232;
inline constexpr uint16_t CONTROL_AIN56_HPF = 233;
inline constexpr uint16_t CONTROL_ADHPF_DISABLE = 234;
inline constexpr uint16_t CONTROL_DA_AUTOMUTE = 235;
inline constexpr uint16_t CONTROL_DA_DEEMPHASIS = 236;
inline constexpr uint16_t CONTROL_CLOCK_CHANGE_IF_ACTIVE = 237;
inline constexpr uint16_t CONTROL_TRUELOCK_ENABLE = 238;
inline constexpr uint16_t CONTROL_DIGITALIN_SRC_MATCHPHASE = 239;
inline constexpr uint16_t CONTROL_SYNCSTART = 240;
inline constexpr uint16_t CONTROL_MTC_SOURCE = 241;
inline constexpr uint16_t CONTROL_OLINK_DUAL_INTERNAL = 242;
inline constexpr uint16_t CONTROL_MRM_ENABLE = 243;
inline constexpr uint16_t CONTROL_GPOUT = 244;
inline constexpr uint16_t CONTROL_RESET_DIGITALIO_LOCK = 245;
inline constexpr uint16_t CONTROL_MONITOR_OFF_PLAY = 246;
inline constexpr uint16_t CONTROL_MONITOR_ON_RECORD = 247;
// What this reads depends on the line it is asked of: on LINE_ZEPHRA it gives the id of the unit
// behind the card, which is compared with unit_ids, not with device_ids.
inline constexpr uint16_t CONTROL_DEVICEID = 248;
inline constexpr uint16_t CONTROL_PCBREV = 249;
inline constexpr uint16_t CONTROL_FIRMWAREREV = 250;
inline constexpr uint16_t CONTROL_FIRMWAREDATE = 251;
inline constexpr uint16_t CONTROL_SERIALNUMBER = 252;
inline constexpr uint16_t CONTROL_MFGDATE = 253;
inline constexpr uint16_t CONTROL_DRV_VERSION = 254;
inline constexpr uint16_t CONTROL_DRV_DATE = 255;
inline constexpr uint16_t CONTROL_DRV_ASIO_BUFFERSIZE = 256;
inline constexpr uint16_t CONTROL_DRV_LATENCY = 257;
inline constexpr uint16_t CONTROL_DRV_DEV1_NUMCHANNELS = 258;
inline constexpr uint16_t CONTROL_DRV_BOOLEAN_1 = 259;
inline constexpr uint16_t CONTROL_DRV_BOOLEAN_2 = 260;
inline constexpr uint16_t CONTROL_DRV_PCIE_HWBUFFERSIZE = 261;
inline constexpr uint16_t CONTROL_DRV_CARDID = 262;
inline constexpr uint16_t CONTROL_DRV_PCICTL = 263;
inline constexpr uint16_t CONTROL_FAST_SHARED_CONTROLS = 264;
inline constexpr uint16_t CONTROL_SLOW_SHARED_CONTROLS = 265;
inline constexpr uint16_t CONTROL_MIXER_RESTORE_SCENE = 266;
inline constexpr uint16_t CONTROL_MIXER_SAVE_SCENE = 267;
// The highest control id; controlCount is this value plus 1 and must follow if a control is added
// after it.
inline constexpr uint16_t CONTROL_MIXER_LOCK = 268;

// Names of line and control ids; `id` must be inside the table.
std::string_view lineName(int id);
// The valid range is wider than for lineName: 0 to 268 here, 0 to 185 there. An id such as 200 is
// a control but is outside the line table. The result is a string_view, which carries a length and
// promises no terminating zero, so it should not be handed on as a C string.
std::string_view controlName(int id);

// The id whose name matches exactly (case-sensitive), or -1.
int lineId(std::string_view name);
// The result is an int so that -1 stays distinct from every id. Test it before narrowing: -1 cast
// to uint16_t becomes 65535, which no longer looks like a failure. It must not go into controlName
// either, whose argument has to be inside the table.
int controlId(std::string_view name);

// Whether scene files save and restore the control.
bool isSceneWritable(int controlId);

// Addressing rules.
inline constexpr int firstSceneDestination = LINE_OUT_1;
// Destinations are the ids 0 to 50: outputs, record lines and the three single lines. The end is
// inclusive and stops one short of LINE_NO_SOURCE.
inline constexpr int lastSceneDestination = LINE_ZEPHRA;
inline constexpr int firstSceneSource = LINE_SRC_RECORD_0;
// Sources are the ids 52 to 185: record and play sources, play lines, play mixes and all physical
// ports. The end is inclusive.
inline constexpr int lastSceneSource = LINE_DIGITALOUT_16;

// Takes an int, not a uint16_t, so the -1 that lineId returns for an unknown name can be passed
// straight in and is refused, since -1 >= 0 is false.
constexpr bool isSceneDestination(int line)
{
    return line >= firstSceneDestination && line <= lastSceneDestination;
}
// Refuses LINE_NO_SOURCE (51), so the address of a line's own control fails this test. Code that
// accepts such addresses has to compare the source with LINE_NO_SOURCE separately.
constexpr bool isSceneSource(int line)
{
    return line >= firstSceneSource && line <= lastSceneSource;
}

// Line families by index, counted from 0 (outputs, play mixes and physical ports are numbered from
// 1 in their names, so lineOut(0) is LINE_OUT_1).
constexpr uint16_t lineOut(int index)
{
    // The sum is an int, so the cast is needed to return a line id without an implicit narrowing.
    // The index must be 0 to 31: 32 would give LINE_RECORD_0, a valid id of the wrong family, and
    // -1 would wrap to 65535. The other helpers below follow the same pattern, with their own
    // limits.
    return static_cast<uint16_t>(LINE_OUT_1 + index);
}
constexpr uint16_t lineRecord(int index)
{
    // Index 0 to 15; 16 would give 48, LINE_ADAPTER.
    return static_cast<uint16_t>(LINE_RECORD_0 + index);
}
constexpr uint16_t lineSrcRecord(int index)
{
    // The index counts lines, not channels, and runs from 0 to 15. A channel number is halved
    // first, as in lineSrcRecord(i / 2) with i & 1 as the address's channel; passing channel 16
    // unhalved would land on LINE_SRC_PLAY_0.
    return static_cast<uint16_t>(LINE_SRC_RECORD_0 + index);
}
constexpr uint16_t lineSrcPlay(int index)
{
    // Index 0 to 15, again one line for two channels; 16 would give LINE_PLAY_0.
    return static_cast<uint16_t>(LINE_SRC_PLAY_0 + index);
}
constexpr uint16_t linePlay(int index)
{
    // Index 0 to 15; 16 would give LINE_PLAYMIX_1.
    return static_cast<uint16_t>(LINE_PLAY_0 + index);
}
constexpr uint16_t linePlayMix(int index)
{
    // Index 0 to 21, the one family here with 22 members. Mix number n in the names is index n -
    // 1, so linePlayMix(21) is LINE_PLAYMIX_22, and 22 would give LINE_ANALOGIN_1.
    return static_cast<uint16_t>(LINE_PLAYMIX_1 + index);
}
constexpr uint16_t lineAnalogIn(int index)
{
    return static_cast<uint16_t>(LINE_ANALOGIN_1 + index);
}
constexpr uint16_t lineDigitalIn(int index)
{
    // Index 0 to 15; 16 would give LINE_ANALOGOUT_1, turning an input into an output port.
    return static_cast<uint16_t>(LINE_DIGITALIN_1 + index);
}
constexpr uint16_t lineAnalogOut(int index)
{
    return static_cast<uint16_t>(LINE_ANALOGOUT_1 + index);
}
constexpr uint16_t lineDigitalOut(int index)
{
    // Index 0 to 15. This is the last family, so 16 gives 186, equal to lineCount and outside the
    // name table, where the other helpers would run into a neighbouring family.
    return static_cast<uint16_t>(LINE_DIGITALOUT_1 + index);
}

// One value of the mixer: destination line, source line, control and channel. A control of a line
// itself has LINE_NO_SOURCE as source; a single-value control uses channel 0.
struct ControlAddress
{
    // The factories below fill this struct by position, so the order of the fields matters; since
    // all four have the same type, a swapped pair would compile without complaint. A
    // default-constructed address is not an empty marker: it names control 0 (CONTROL_NUMCHANNELS)
    // of LINE_OUT_1.
    uint16_t destination = 0;
    // Defaults to 51, not 0, because 0 is a real line, LINE_OUT_1.
    uint16_t source = LINE_NO_SOURCE;
    uint16_t control = 0;
    uint16_t channel = 0;

    // Compares all four fields, so two addresses are equal however they were built:
    // lineControl(LINE_OUT_1, CONTROL_VOLUME) equals pathControl(LINE_OUT_1, LINE_NO_SOURCE,
    // CONTROL_VOLUME). No ordering is defined, so a sorted container needs its own comparison.
    friend constexpr bool operator==(const ControlAddress&, const ControlAddress&) = default;
};

// For a control of the line itself. The third argument is the channel, not a source; a source line
// passed there would compile and be taken as a channel number, so a path needs pathControl.
constexpr ControlAddress lineControl(uint16_t line, uint16_t control, uint16_t channel = 0)
{
    return {line, LINE_NO_SOURCE, control, channel};
}

// For the value a source has within a destination; the destination comes first.
// pathControl(LINE_OUT_2, lineSrcPlay(3), CONTROL_MUTE, 1) gives {1, 71, 7, 1}.
constexpr ControlAddress pathControl(uint16_t destination, uint16_t source, uint16_t control,
                                     uint16_t channel = 0)
{
    return {destination, source, control, channel};
}

constexpr ControlAddress adapterControl(uint16_t control, uint16_t channel = 0)
{
    // Going through lineControl leaves LINE_NO_SOURCE as the source:
    // adapterControl(CONTROL_CLOCKRATE) is {48, 51, 17, 0}.
    return lineControl(LINE_ADAPTER, control, channel);
}

} // namespace orva::card
