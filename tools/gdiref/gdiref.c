// SPDX-License-Identifier: MIT
/*
 * gdiref: prints reference pixels of a few GDI/USER drawing primitives.
 *
 * Build with the mingw-w64 cross compiler and run it on a Windows API
 * implementation (see gdiref-run.sh and README.md):
 *
 *     gdiref.exe classic  > gdi-classic.txt
 *     gdiref.exe sizes    > gdi-sizes.txt
 *     gdiref.exe random SEED > gdi-random-SEED.txt
 *     gdiref.exe modes SEED > gdi-modes-SEED.txt
 *     gdiref.exe glyphs SEED > gdi-glyphs-SEED.txt
 *     gdiref.exe grips SEED > gdi-grips-SEED.txt
 *
 * Every case gets its own memory DC with default state and its own 32-bit
 * top-down DIB section.  The canvas is filled with a background colour by
 * writing the pixels directly, then exactly one drawing call is made (after
 * the DC set-up written out on the case's "call" line), and the pixels are
 * printed.  Each case also gets an "op" line: the same call as a name and
 * key=value pairs, so that a replay does not have to parse C.  The file
 * format and the op grammar are described in the header that header()
 * prints.  The cases are collected in memory first because the header
 * summarises some of their results (the StretchBlt row/column mapping).
 *
 * Diagnostics (the system colours read back after SetSysColors, the Marlett
 * font check) go to stderr.  The program exits with status 1 if a system
 * colour did not take effect, or if the Marlett font (used by
 * DrawFrameControl for the caption glyphs) is missing or anti-aliased.
 */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <stdarg.h>
#include <fcntl.h>
#include <io.h>

// Draws many small test pictures and records their pixels as text. A family function repeats one
// cycle: begin() makes a canvas, the family selects objects registered with own(), makes the call,
// and writes it down twice, as C text with cs() and as replay text with os(); end() then reads the
// pixels, appends the block through outf() and releases everything. The canvas, the op text and
// the owned objects are file-level state, so one case must end before the next begins. main()
// fixes the colours and checks the font first, runs the families of the chosen set, and prints
// header() ahead of the buffered blocks.
#define HEX2CR(h) RGB(((h) >> 16) & 255, ((h) >> 8) & 255, (h) & 255)

static FILE *out;

/* the case blocks, collected before the header is printed */
static char *obuf;
// olen counts the stored characters without the closing NUL and ocap the allocated bytes. Both
// start at 0 while obuf is NULL; after any successful outf(), olen is less than ocap.
static size_t olen, ocap;

// Appends printf-style text to obuf. The text is formatted into the room that is left; if the
// reported length does not fit, the buffer grows and the formatting is repeated. On the very first
// call the room is 0 bytes, so that attempt just measures.
static void outf(const char *fmt, ...)
{
    va_list ap;
    int n;
    for (;;) {
        // vsnprintf uses up the argument list, so a repeated attempt has to start it afresh.
        va_start(ap, fmt);
        n = vsnprintf(obuf ? obuf + olen : NULL, ocap - olen, fmt, ap);
        va_end(ap);
        if (n < 0) {
            fprintf(stderr, "output formatting failed\n");
            exit(2);
        }
        // Strictly less, because the returned length leaves out the NUL, which needs a byte of its
        // own.
        if (olen + n < ocap)
            break;
        // One growth is enough for the pending text, since the new size exceeds olen + n for any
        // earlier ocap. A first write of 7 characters gives 0 + 7 + 65536 = 65543 bytes.
        ocap = 2 * ocap + n + 65536;
        obuf = realloc(obuf, ocap);
        if (!obuf) {
            fprintf(stderr, "out of memory\n");
            exit(2);
        }
    }
    // The NUL is not counted, so the next write starts on top of it and the blocks join without
    // gaps.
    olen += n;
}

/* ------------------------------------------------------------------ */
/* system colours                                                      */

static const struct { int idx; DWORD hex; const char *name; } scheme[] = {
    { 0, 0xD4D0C8, "COLOR_SCROLLBAR" },
    { 1, 0x3A6EA5, "COLOR_BACKGROUND" },
    { 2, 0x0A246A, "COLOR_ACTIVECAPTION" },
    { 3, 0x808080, "COLOR_INACTIVECAPTION" },
    { 4, 0xD4D0C8, "COLOR_MENU" },
    { 5, 0xFFFFFF, "COLOR_WINDOW" },
    { 6, 0x000000, "COLOR_WINDOWFRAME" },
    { 7, 0x000000, "COLOR_MENUTEXT" },
    { 8, 0x000000, "COLOR_WINDOWTEXT" },
    { 9, 0xFFFFFF, "COLOR_CAPTIONTEXT" },
    { 10, 0xD4D0C8, "COLOR_ACTIVEBORDER" },
    { 11, 0xD4D0C8, "COLOR_INACTIVEBORDER" },
    { 12, 0x808080, "COLOR_APPWORKSPACE" },
    { 13, 0x0A246A, "COLOR_HIGHLIGHT" },
    { 14, 0xFFFFFF, "COLOR_HIGHLIGHTTEXT" },
    { 15, 0xD4D0C8, "COLOR_BTNFACE" },
    { 16, 0x808080, "COLOR_BTNSHADOW" },
    { 17, 0x808080, "COLOR_GRAYTEXT" },
    { 18, 0x000000, "COLOR_BTNTEXT" },
    { 19, 0xD4D0C8, "COLOR_INACTIVECAPTIONTEXT" },
    { 20, 0xFFFFFF, "COLOR_BTNHIGHLIGHT" },
    { 21, 0x404040, "COLOR_3DDKSHADOW" },
    { 22, 0xD4D0C8, "COLOR_3DLIGHT" },
    { 23, 0x000000, "COLOR_INFOTEXT" },
    { 24, 0xFFFFE1, "COLOR_INFOBK" },
    { 26, 0x000080, "COLOR_HOTLIGHT" },
    { 27, 0xA6CAF0, "COLOR_GRADIENTACTIVECAPTION" },
    { 28, 0xC0C0C0, "COLOR_GRADIENTINACTIVECAPTION" },
    { 29, 0x0A246A, "COLOR_MENUHILIGHT" },
    { 30, 0xD4D0C8, "COLOR_MENUBAR" },
};
// Counts table rows, not colour indices. The table has no row for index 25, so from there on a
// row's position differs from its idx; system calls must be given scheme[i].idx.
#define NSCHEME ((int)(sizeof scheme / sizeof scheme[0]))

// Undoes HEX2CR. A COLORREF keeps red in its lowest byte, while the tables and the output use
// RRGGBB: 0x0A246A becomes the COLORREF 0x6A240A and comes back as 0x0A246A.
static DWORD cr2hex(COLORREF c)
{
    return ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// Installs the colour table and reads every entry back, both as a colour and through its system
// brush. Returns the number of entries that differ, so 0 means success.
static int set_scheme(void)
{
    INT idx[NSCHEME];
    COLORREF col[NSCHEME];
    int i, bad = 0;
    for (i = 0; i < NSCHEME; i++) {
        idx[i] = scheme[i].idx;
        col[i] = HEX2CR(scheme[i].hex);
    }
    // A failure is just reported here; the read-back below decides the result, so colours that
    // already match still pass.
    if (!SetSysColors(NSCHEME, idx, col))
        fprintf(stderr, "SetSysColors failed, error %lu\n", GetLastError());
    for (i = 0; i < NSCHEME; i++) {
        DWORD got = cr2hex(GetSysColor(scheme[i].idx));
        /* the brush must follow the colour too: DrawEdge and friends use it */
        LOGBRUSH lb;
        // Starts at a value no 24-bit colour can equal, so a brush that cannot be queried counts
        // as a mismatch.
        DWORD brush = 0xFFFFFFFF;
        if (GetObjectW(GetSysColorBrush(scheme[i].idx), sizeof lb, &lb))
            brush = cr2hex(lb.lbColor);
        fprintf(stderr, "GetSysColor(%2d %-30s) = %06lX brush %06lX  want %06lX %s\n",
                scheme[i].idx, scheme[i].name, got, brush, scheme[i].hex,
                (got == scheme[i].hex && brush == scheme[i].hex) ? "ok" : "MISMATCH");
        if (got != scheme[i].hex || brush != scheme[i].hex)
            bad++;
    }
    return bad;
}

/* ------------------------------------------------------------------ */
/* DrawFrameControl draws the caption glyphs with the Marlett font: make  */
/* sure the font is there and is rasterised without anti-aliasing.       */

static int CALLBACK font_found(const LOGFONTW *lf, const TEXTMETRICW *tm, DWORD type, LPARAM lp)
{
    (void)lf; (void)tm; (void)type;
    *(int *)lp = 1;
    // Returning 0 ends the enumeration; one match answers the question.
    return 0;
}

// Looks for the font by name, then draws two glyphs on a 32x32 white bitmap and counts the
// distinct colours. Returns 0 when the real font is used without smoothing, 1 otherwise.
static int check_marlett(void)
{
    LOGFONTW lf;
    HDC dc = CreateCompatibleDC(NULL);
    BITMAPINFO bi;
    DWORD *bits, cols[8];
    HBITMAP bm, oldbm;
    HFONT f, oldf;
    int found = 0, ncols = 0, i, j, bad = 0;
    WCHAR face[LF_FACESIZE];

    memset(&lf, 0, sizeof lf);
    // With this character set the enumeration is not limited to one charset, so a symbol font is
    // found too.
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy(lf.lfFaceName, L"Marlett");
    EnumFontFamiliesExW(dc, &lf, font_found, (LPARAM)&found, 0);
    if (!found) {
        fprintf(stderr, "the Marlett font is not installed: DrawFrameControl captions would be drawn "
                        "with a fallback font\n");
        DeleteDC(dc);
        return 1;
    }
    memset(&bi, 0, sizeof bi);
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 32;
    bi.bmiHeader.biHeight = -32;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, (void **)&bits, NULL, 0);
    oldbm = SelectObject(dc, bm);
    for (i = 0; i < 32 * 32; i++)
        bits[i] = 0xFFFFFF;
    // A negative height asks for a character height of 13 pixels rather than a cell height.
    f = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, 0, 0, 0, 0, L"Marlett");
    oldf = SelectObject(dc, f);
    // CreateFontW succeeds even when the font mapper picks a substitute, so the face actually
    // selected is read back and compared below.
    GetTextFaceW(dc, LF_FACESIZE, face);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 4, 4, L"rs", 2); /* close and help glyphs */
    // GDI may batch drawing calls; flushing makes sure the text has reached the bitmap before its
    // memory is read.
    GdiFlush();
    for (i = 0; i < 32 * 32; i++) {
        DWORD p = bits[i] & 0xFFFFFF;
        for (j = 0; j < ncols && cols[j] != p; j++)
            ;
        // Stops collecting at 8 colours, so a reported count of 8 means eight or more.
        if (j == ncols && ncols < 8)
            cols[ncols++] = p;
    }
    // Black text on white must give exactly two colours. More means blended edges, and a single
    // colour would mean that nothing was drawn, so both are rejected.
    if (wcscmp(face, L"Marlett")) {
        fprintf(stderr, "Marlett is enumerated but CreateFont gives %ls\n", face);
        bad = 1;
    } else if (ncols != 2) {
        fprintf(stderr, "Marlett text is anti-aliased (%d colours): caption glyphs would have grey "
                        "fringes; switch font smoothing off\n", ncols);
        bad = 1;
    } else
        fprintf(stderr, "Marlett: installed, drawn without anti-aliasing\n");
    // The original objects go back into the DC first, because GDI does not delete an object that
    // is still selected.
    SelectObject(dc, oldf);
    DeleteObject(f);
    SelectObject(dc, oldbm);
    DeleteObject(bm);
    DeleteDC(dc);
    return bad;
}

/* ------------------------------------------------------------------ */
/* one case                                                            */

static HDC cdc;
// cbm is the current canvas; cold is the bitmap the DC held before it, which end() puts back so
// that cbm can be deleted.
static HBITMAP cbm, cold;
// Points at the canvas pixels, row by row from the top, with no padding: pixel (x, y) is cbits[y *
// cw + x]. The memory belongs to cbm and is gone once end() deletes it.
static DWORD *cbits;
static int cw, ch;
// Background of the open case as RRGGBB; end() gives it the '.' character.
static DWORD cbg;
// Objects created for the open case. begin() empties the list and end() deletes what was
// registered, so families do not delete these themselves.
static HGDIOBJ owned[16];
static int nowned;

// Registers an object for deletion by end() and hands the same handle back, so it can wrap a
// creation call inside SelectObject(). A null handle ends the program, which keeps a case from
// being recorded with a default pen or brush in its place.
static HGDIOBJ own(HGDIOBJ o)
{
    if (!o) {
        fprintf(stderr, "object creation failed\n");
        exit(2);
    }
    owned[nowned++] = o;
    return o;
}

// Opens a case: makes a fresh DC with a w x h canvas, fills it with bg and returns the DC. The
// file-level case state is overwritten, so the previous case must have gone through end() first.
static HDC begin(int w, int h, DWORD bg)
{
    BITMAPINFO bi;
    int i;
    memset(&bi, 0, sizeof bi);
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h; /* top-down */
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    cdc = CreateCompatibleDC(NULL);
    cbm = CreateDIBSection(cdc, &bi, DIB_RGB_COLORS, (void **)&cbits, NULL, 0);
    if (!cdc || !cbm) {
        fprintf(stderr, "cannot create the canvas %dx%d\n", w, h);
        exit(2);
    }
    cold = SelectObject(cdc, cbm);
    cw = w;
    ch = h;
    cbg = bg;
    // A 32-bit DIB pixel read as a DWORD is already 0x00RRGGBB, so bg is stored as it is, without
    // HEX2CR.
    for (i = 0; i < w * h; i++)
        cbits[i] = bg;
    GdiFlush();
    nowned = 0;
    return cdc;
}

/* the case's op line, without the leading "op " (built with os()) */
static char opbuf[32768];
// Length of the text in opbuf. end() resets it to 0 after printing, so a family just starts
// appending with os() for its next case.
static int oplen;

/* ids already used, to catch duplicates */
static char **ids;
// nids is the number of ids stored and capids the room allocated. As end() adds one id per case,
// nids is also the total that main() reports.
static int nids, capids;

static const char *family;
static int fam_count;

// Reports the case count of the family that just finished and starts counting for the new one.
// Passing NULL reports the last family without opening another.
static void start_family(const char *name)
{
    if (family)
        fprintf(stderr, "family %-10s %4d cases\n", family, fam_count);
    family = name;
    fam_count = 0;
}

/* fixed letters for colours that occur often, to make the rows readable */
static const struct { DWORD hex; char c; } fixed[] = {
    { 0xFFFFFF, 'W' }, { 0x000000, 'K' }, { 0xD4D0C8, 'F' }, { 0x808080, 'S' },
    { 0x404040, 'D' }, { 0x0A246A, 'H' }, { 0xC0C0C0, 'L' }, { 0xFF0000, 'R' },
    { 0x0000FF, 'B' }, { 0x000080, 'N' }, { 0xFFFFE1, 'I' }, { 0xFFFF00, 'Y' },
    { 0x800000, 'M' },
};
// Characters handed out, in this order, to colours that have no fixed letter. The capitals missing
// here are the 13 used in the table above, and '.' is kept for the background.
static const char spare[] =
    "abcdefghijklmnopqrstuvwxyz0123456789ACEGJOPQTUVXZ+*#@%&=$";

// Closes the case: reads the canvas, gives each colour a character, appends the block to the
// output, then frees the DC, the bitmap and the owned objects. The op text must be complete by
// now. before and after are the RECT around the call, or NULL for calls whose rectangle is not
// tracked.
static void end(const char *id, const char *call, const RECT *before, const RECT *after)
{
    DWORD cols[128];
    char chars[128];
    int ncols = 0, x, y, i, j;
    const char *sp = spare;

    // Pending drawing has to reach the bitmap before cbits is read.
    GdiFlush();
    for (i = 0; i < nids; i++)
        if (!strcmp(ids[i], id)) {
            fprintf(stderr, "duplicate case id %s\n", id);
            exit(2);
        }
    // The list grows from 256 entries by doubling.
    if (nids == capids) {
        capids = capids ? 2 * capids : 256;
        ids = realloc(ids, capids * sizeof *ids);
    }
    // Stored as a copy, because id usually points into mkid()'s buffer, which the next case
    // overwrites.
    ids[nids++] = strdup(id);

    // Entry 0 is the background even when the drawing covers all of it, so '.' always has a
    // palette entry.
    cols[ncols] = cbg;
    chars[ncols++] = '.';
    for (y = 0; y < ch; y++)
        for (x = 0; x < cw; x++) {
            // The top byte of a 32-bit pixel carries no colour and may be changed by drawing, so
            // it is masked off here and in the printing pass.
            DWORD p = cbits[y * cw + x] & 0xFFFFFF;
            for (i = 0; i < ncols && cols[i] != p; i++)
                ;
            if (i < ncols)
                continue;
            // The characters run out before this table does: '.', 13 fixed letters and 57 spare
            // characters cover at most 71 colours.
            if (ncols == (int)sizeof cols / (int)sizeof cols[0]) {
                fprintf(stderr, "%s: too many colours\n", id);
                exit(2);
            }
            cols[ncols] = p;
            // Zero marks that no character has been chosen yet; it stays so when the fixed table
            // lacks this colour.
            chars[ncols] = 0;
            for (j = 0; j < (int)(sizeof fixed / sizeof fixed[0]); j++)
                if (fixed[j].hex == p)
                    chars[ncols] = fixed[j].c;
            if (!chars[ncols]) {
                /* skip spare characters that a fixed colour may use later */
                for (;;) {
                    int taken = 0;
                    if (!*sp) {
                        fprintf(stderr, "%s: out of palette characters\n", id);
                        exit(2);
                    }
                    for (j = 0; j < (int)(sizeof fixed / sizeof fixed[0]); j++)
                        if (fixed[j].c == *sp)
                            taken = 1;
                    if (!taken)
                        break;
                    sp++;
                }
                // sp moves on after each use and starts over with every case, so spare characters
                // follow the order in which colours first appear, row by row. The same colour can
                // therefore have different characters in two cases.
                chars[ncols] = *sp++;
            }
            ncols++;
        }

    // Stops on an op line that was never written, ends in a space, has two spaces in a row or
    // contains a line break, since a replay splits the line at single spaces.
    if (!oplen || opbuf[oplen - 1] == ' ' || strstr(opbuf, "  ") || strchr(opbuf, '\n')) {
        fprintf(stderr, "%s: missing or malformed op line \"%s\"\n", id, opbuf);
        exit(2);
    }
    outf("case %s\n", id);
    outf("call %s\n", call);
    outf("op %s\n", opbuf);
    outf("size %d %d\n", cw, ch);
    // Written when the call moved the rectangle, as DrawEdge does with BF_ADJUST; no line means
    // that it stayed the same.
    if (before && after && !EqualRect(before, after))
        outf("after %ld %ld %ld %ld\n", after->left, after->top, after->right, after->bottom);
    outf("palette");
    for (i = 0; i < ncols; i++)
        outf(" %c=%06lX", chars[i], cols[i]);
    outf("\n");
    for (y = 0; y < ch; y++) {
        for (x = 0; x < cw; x++) {
            // The colour is found for certain, because the first pass recorded every pixel of this
            // same canvas.
            DWORD p = cbits[y * cw + x] & 0xFFFFFF;
            for (i = 0; i < ncols && cols[i] != p; i++)
                ;
            outf("%c", chars[i]);
        }
        outf("\n");
    }
    outf("\n");
    // Empties the op text, so a family that forgets os() in its next case is caught by the check
    // above.
    oplen = 0;
    opbuf[0] = 0;

    // The DC goes first, because the pens and brushes are still selected into it and could not be
    // deleted while it exists. The canvas and the owned objects follow.
    SelectObject(cdc, cold);
    DeleteDC(cdc);
    DeleteObject(cbm);
    for (i = 0; i < nowned; i++)
        DeleteObject(owned[i]);
    nowned = 0;
    fam_count++;
}

/* string building */
static char callbuf[32768];
// Length of the C text built in callbuf. Unlike the op text it is not cleared by end(), so each
// case calls cs_reset() before its first cs().
static int calllen;
static void cs_reset(void) { calllen = 0; callbuf[0] = 0; }
// Appends printf-style text to callbuf; the families build the case's "call" line from several
// such pieces.
static void cs(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    calllen += vsnprintf(callbuf + calllen, sizeof callbuf - calllen, fmt, ap);
    va_end(ap);
}
/* op line building: values never contain spaces */
static void os(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    oplen += vsnprintf(opbuf + oplen, sizeof opbuf - oplen, fmt, ap);
    va_end(ap);
    // vsnprintf returns the full length even when it cuts the text, so a line that did not fit
    // shows up here and ends the program instead of being printed short.
    if (oplen >= (int)sizeof opbuf - 1) {
        fprintf(stderr, "op line too long\n");
        exit(2);
    }
}
// Lies outside the 24-bit colour range, so it cannot be confused with a real colour.
#define NONE 0xFFFFFFFFUL   /* a null pen or brush */
// Writes its own leading space, as the other op_ helpers do. The operation name therefore comes
// first and without one, and no caller adds a trailing space.
static void op_rect(const char *key, const RECT *r)
{
    os(" %s=%ld,%ld,%ld,%ld", key, r->left, r->top, r->right, r->bottom);
}
// Joins the points as x,y pairs with semicolons, so the whole list stays one value without spaces:
// (4,6) and (8,6) give "points=4,6;8,6".
static void op_points(const POINT *p, int n)
{
    int k;
    os(" points=");
    for (k = 0; k < n; k++)
        os("%s%ld,%ld", k ? ";" : "", p[k].x, p[k].y);
}
// Writes a pen or brush as six hex digits, or as "null" for NONE.
static void op_colour(const char *key, DWORD hex)
{
    if (hex == NONE)
        os(" %s=null", key);
    else
        os(" %s=%06lX", key, hex);
}
/* an 8x8 mono pattern given as 16 WORD-aligned bytes: the 8 row bytes */
static void op_pattern(const BYTE *bits16)
{
    int k;
    os(" brush=pattern:");
    for (k = 0; k < 8; k++) {
        // The second byte of a row is WORD padding. It is left out of the op text, so a set bit
        // there would be lost without notice; the program stops instead.
        if (bits16[2 * k + 1]) {
            fprintf(stderr, "pattern row %d has bits beyond 8 pixels\n", k);
            exit(2);
        }
        os("%02X", bits16[2 * k]);
    }
}
static char idbuf[256];
// Formats a case id into one shared buffer. The result lasts until the next mkid() call, so there
// must be none between building an id and passing it to end().
static const char *mkid(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(idbuf, sizeof idbuf, fmt, ap);
    va_end(ap);
    return idbuf;
}
// Gives a colour as C text, for instance 0x0A246A as "RGB(10,36,106)".
static const char *rgbstr(DWORD hex)
{
    static char b[4][32];
    static int k;
    // Four buffers are used in turn, so up to four results can appear in one printf call; do_blt()
    // needs three at once. A fifth call reuses the first buffer.
    k = (k + 1) & 3;
    snprintf(b[k], sizeof b[k], "RGB(%lu,%lu,%lu)", (hex >> 16) & 255, (hex >> 8) & 255, hex & 255);
    return b[k];
}

/* ------------------------------------------------------------------ */
/* parameter sets                                                      */

struct placed { int w, h, x, y, mr, mb; };  /* rect size, where it starts, and canvas
                                               margins right/bottom (0: the set's) */
struct margins { int right, bottom; };      /* canvas = x + w + right, y + h + bottom */
struct pt { int x, y; };

/* fills of the small-shape cases */
enum { FILL_SAME = 1, FILL_RED = 2, FILL_NULL = 4 };
// fills combines FILL_ bits, and do_small_shapes() draws the shape once for each bit that is set.
struct rr { struct placed box; int cw, ch; unsigned fills; };   /* a RoundRect and its fills */
/* a focus rect on a canvas whose pixels in "under" are preset to under_col */
struct focus { RECT r; int w, h; RECT under; DWORD under_col; };

// Parameters for the families. Each list is a pointer with its own count beside it, sizes are in
// pixels and colours are RRGGBB. The family functions read a set but never change it.
struct set {
    const char *name;
    DWORD bg;

    const struct placed *edge; int nedge; struct margins edge_m;
    const struct placed *button; int nbutton;
    const struct placed *caption; int ncaption;
    const struct placed *scroll; int nscroll;
    struct margins dfc_m;

    // End points relative to the line's start, so both signs occur; fan_ml, fan_mt, fan_mr and
    // fan_mb are the left, top, right and bottom margins.
    const struct pt *fan; int nfan; int fan_ml, fan_mt, fan_mr, fan_mb;
    const struct pt *check; int ncheck; int check_w, check_h;   /* M,N */
    const struct pt *poly; int npoly; int poly_w, poly_h;       /* X,Y */

    const struct placed *shape; int nshape; struct margins shape_m;
    const struct pt *corner; int ncorner;   /* {0,0} means full width/height */

    int pat_w, pat_h;
    // pat_at holds the top left corners of the filled rectangle and pat_org the brush origins;
    // do_pattern() combines the two lists.
    const struct pt *pat_at; int npat_at;
    const struct pt *pat_org; int npat_org;
    DWORD pat_fg, pat_bk;
    struct margins pat_m;

    const BYTE *blt_bits; int blt_x, blt_y; DWORD blt_bg, blt_brush; struct margins blt_m;

    // rgn and rgn_corner run in parallel and share nrgn. A negative corner x selects a plain
    // rectangular region.
    const RECT *rgn; const struct pt *rgn_corner; int nrgn; struct margins rgn_m;

    /* small ellipses and round rects: pen = brush, hollow, pattern brush */
    const struct placed *ell_same; int nell_same;
    struct placed ell_null;
    struct placed ell_pat; struct pt ell_pat_org; DWORD ell_pat_fg, ell_pat_bk;
    const struct rr *rr; int nrr;
    struct margins small_m;

    RECT degen[3]; int degen_w, degen_h;        /* empty (l = r), inverted, 1x1 */

    const struct focus *focus; int nfocus;

    // Source lengths in pixels. Each is stretched to one pixel more, so some source row or column
    // has to be repeated.
    const int *stretch_n; int nstretch; int stretch_x, stretch_y; struct margins stretch_m;

    POINT oct[9]; int oct_w, oct_h;             /* closed: oct[8] == oct[0] */
};

/* --- the published set ------------------------------------------- */
/* rects thinner than the edge make pixels spill outside: give them room */
static const struct placed c_edge[] = { {12,10,2,2}, {1,1,4,4,4,4}, {3,3,4,4,4,4}, {0,5,4,4,4,4} };
static const struct placed c_button[] = { {13,13,2,2}, {16,16,2,2}, {16,12,2,2} };
static const struct placed c_caption[] = { {16,14,2,2}, {12,11,2,2} };
static const struct placed c_scroll[] = { {16,16,2,2}, {13,9,2,2} };
// Covers a zero-length line, both axes, exact diagonals, and shallow and steep slopes with both
// signs.
static const struct pt c_fan[] = {
    {0,0}, {1,0}, {0,1}, {1,1}, {2,1}, {-1,2}, {9,0}, {0,9}, {-7,0}, {0,-5},
    {9,4}, {2,7}, {5,5}, {-8,3}, {-3,8}, {-4,4}, {-9,-2}, {-1,-6}, {-6,-6},
    {7,-5}, {4,-9}, {3,-3}, {-5,1}, {6,-1},
};
static const struct pt c_check[] = { {8,8} };
static const struct pt c_poly[] = { {6,6} };
static const struct placed c_shape[] = { {8,8,2,2}, {9,7,2,2}, {13,13,2,2}, {6,6,2,2} };
static const struct pt c_corner[] = { {2,2}, {3,3}, {4,4}, {6,6}, {8,8}, {0,0}, {6,3} };
// Shifting the rectangle by one pixel while the origin stays put shows whether a pattern follows
// the rectangle or the brush origin.
static const struct pt c_pat_at[] = { {2,2}, {3,2}, {2,3}, {3,3} };
static const struct pt c_pat_org[] = { {0,0}, {1,0}, {2,5} };
static const BYTE c_blt_bits[32] = {      /* 16x16, 2 bytes a row, MSB = leftmost */
    0xFF,0xFF, 0x80,0x01, 0x80,0x01, 0x80,0x19, 0x80,0x39, 0x80,0x71, 0x80,0xE1, 0x99,0xC1,
    0x9F,0x81, 0x8F,0x01, 0x86,0x01, 0x80,0x01, 0x80,0x01, 0xC0,0x01, 0xE0,0x01, 0xFF,0xFF,
};
static const RECT c_rgn[] = { {2,2,10,10}, {2,2,14,12}, {2,2,13,13}, {2,2,16,12}, {2,2,12,9} };
static const struct pt c_rgn_corner[] = { {3,3}, {4,4}, {6,6}, {14,10}, {-1,-1} }; /* -1: CreateRectRgn */

static const struct placed c_ell_same[] = { {11,11,2,2}, {5,5,2,2}, {13,13,2,2}, {12,12,2,2}, {4,4,2,2} };
static const struct rr c_rr[] = {
    { {6,6,2,2}, 2,2, FILL_SAME|FILL_RED },
    { {6,6,2,2}, 6,6, FILL_SAME|FILL_RED },
    { {8,8,2,2}, 6,6, FILL_SAME|FILL_RED|FILL_NULL },
    { {10,10,2,2}, 8,8, FILL_SAME|FILL_RED },
    { {4,4,2,2}, 4,4, FILL_SAME|FILL_RED },
};
static const struct focus c_focus[] = {
    { {2,2,22,12}, 24,14, {12,0,24,14}, 0xFFFFFF },   /* 20x10, right half white */
    { {2,2,9,7}, 11,9, {5,0,11,9}, 0xFFFFFF },        /* 7x5 */
};
static const int c_stretch_n[] = { 3, 6, 12 };

// The initialiser is positional and the counts are typed by hand, so a longer table needs its
// number changed here as well: 24 is the length of c_fan, 7 that of c_corner.
static const struct set classic = {
    "classic", 0x00FF00,
    c_edge, 4, {2,2},
    c_button, 3, c_caption, 2, c_scroll, 2, {2,2},
    c_fan, 24, 2,2,2,2,
    c_check, 1, 16, 16,
    c_poly, 1, 13, 12,
    c_shape, 4, {2,2},
    c_corner, 7,
    10, 8, c_pat_at, 4, c_pat_org, 3, 0xFF0000, 0x0000FF, {2,2},
    c_blt_bits, 2, 2, 0xFFFF00, 0x000080, {2,2},
    c_rgn, c_rgn_corner, 5, {2,2},
    c_ell_same, 5, {11,11,2,2}, {11,11,2,2}, {0,0}, 0xFF0000, 0x0000FF,
    c_rr, 5, {2,2},
    { {3,2,3,8}, {9,8,3,2}, {3,2,4,3} }, 12, 11,
    c_focus, 2,
    c_stretch_n, 3, 2, 2, {2,2},
    { {5,2}, {7,2}, {10,5}, {10,7}, {7,10}, {5,10}, {2,7}, {2,5}, {5,2} }, 13, 13,
};

/* --- the third set: a range of sizes for the frame controls and shapes --- */
/* published, so that glyph and shape rules can be derived from many sizes; it avoids
   other sizes are kept back as a test of the rule */
static const struct placed z_button[] = { {10,10,2,2}, {12,12,2,2}, {14,14,2,2}, {15,15,2,2}, {18,18,2,2},
                                          {11,13,2,2}, {24,16,2,2} };
static const struct placed z_caption[] = { {10,9,2,2}, {13,12,2,2}, {15,13,2,2}, {19,16,2,2}, {22,20,2,2},
                                           {24,24,2,2}, {16,11,2,2} };
static const struct placed z_scroll[] = { {8,8,2,2}, {10,10,2,2}, {11,11,2,2}, {12,12,2,2}, {14,14,2,2},
                                          {15,15,2,2}, {18,18,2,2}, {19,19,2,2}, {21,21,2,2}, {24,24,2,2},
                                          {32,32,2,2}, {12,7,2,2}, {7,12,2,2}, {16,9,2,2}, {24,14,2,2} };
static const struct placed z_shape[] = { {5,5,2,2}, {10,10,2,2}, {11,11,2,2}, {12,9,2,2}, {14,14,2,2},
                                         {16,16,2,2}, {17,13,2,2}, {19,19,2,2}, {21,15,2,2}, {24,24,2,2},
                                         {6,10,2,2} };
static const struct placed z_ell_same[] = { {7,7,2,2}, {8,8,2,2}, {10,10,2,2}, {16,16,2,2}, {10,7,2,2} };
static const struct rr z_rr[] = {
    { {12,12,2,2}, 4,4, FILL_SAME|FILL_RED },
    { {16,10,2,2}, 6,6, FILL_SAME|FILL_RED },
    { {10,16,2,2}, 5,5, FILL_SAME|FILL_RED|FILL_NULL },
    { {20,20,2,2}, 10,10, FILL_SAME|FILL_RED },
    { {8,8,2,2}, 3,3, FILL_SAME|FILL_RED },
};

// For this set main() runs do_dfc(), do_shapes() and do_small_shapes(), so the z_ tables and
// c_corner matter. The entries for the other families repeat the classic values and keep the
// positional list aligned.
static const struct set sizes = {
    "sizes", 0x00FF00,
    c_edge, 4, {2,2},
    z_button, 7, z_caption, 7, z_scroll, 15, {2,2},
    c_fan, 24, 2,2,2,2,
    c_check, 1, 16, 16,
    c_poly, 1, 13, 12,
    z_shape, 11, {2,2},
    c_corner, 7,
    10, 8, c_pat_at, 4, c_pat_org, 3, 0xFF0000, 0x0000FF, {2,2},
    c_blt_bits, 2, 2, 0xFFFF00, 0x000080, {2,2},
    c_rgn, c_rgn_corner, 5, {2,2},
    z_ell_same, 5, {13,9,2,2}, {13,9,2,2}, {1,0}, 0xFF0000, 0x0000FF,
    z_rr, 5, {2,2},
    { {3,2,3,8}, {9,8,3,2}, {3,2,4,3} }, 12, 11,
    c_focus, 2,
    c_stretch_n, 3, 2, 2, {2,2},
    { {5,2}, {7,2}, {10,5}, {10,7}, {7,10}, {5,10}, {2,7}, {2,5}, {5,2} }, 13, 13,
};

/* ------------------------------------------------------------------ */
/* families                                                            */

static void rectstr(const RECT *r)
{
    // Adds the rectangle to the call text as a C compound literal, ready to be pasted as a pointer
    // argument.
    cs("&(RECT){%ld,%ld,%ld,%ld}", r->left, r->top, r->right, r->bottom);
}

// Draws every pairing of the 8 edge styles and 19 flag sets on each rectangle of the set; the 4
// rectangles of the classic set give 4 * 8 * 19 = 608 cases.
static void do_edges(const struct set *s)
{
    static const struct { UINT v; const char *name, *id; } edges[] = {
        { BDR_RAISEDINNER, "BDR_RAISEDINNER", "raisedinner" },
        { BDR_SUNKENOUTER, "BDR_SUNKENOUTER", "sunkenouter" },
        { BDR_RAISEDOUTER, "BDR_RAISEDOUTER", "raisedouter" },
        { BDR_SUNKENINNER, "BDR_SUNKENINNER", "sunkeninner" },
        { EDGE_RAISED, "EDGE_RAISED", "raised" },
        { EDGE_SUNKEN, "EDGE_SUNKEN", "sunken" },
        { EDGE_ETCHED, "EDGE_ETCHED", "etched" },
        { EDGE_BUMP, "EDGE_BUMP", "bump" },
    };
    static const struct { UINT v; const char *name, *id; } flags[] = {
        { BF_RECT, "BF_RECT", "rect" },
        { BF_RECT | BF_ADJUST, "BF_RECT|BF_ADJUST", "rect+adjust" },
        { BF_RECT | BF_MIDDLE, "BF_RECT|BF_MIDDLE", "rect+middle" },
        { BF_RECT | BF_MIDDLE | BF_ADJUST, "BF_RECT|BF_MIDDLE|BF_ADJUST", "rect+middle+adjust" },
        { BF_RECT | BF_FLAT, "BF_RECT|BF_FLAT", "rect+flat" },
        { BF_RECT | BF_FLAT | BF_MIDDLE | BF_ADJUST, "BF_RECT|BF_FLAT|BF_MIDDLE|BF_ADJUST", "rect+flat+middle+adjust" },
        { BF_RECT | BF_MONO, "BF_RECT|BF_MONO", "rect+mono" },
        { BF_RECT | BF_SOFT, "BF_RECT|BF_SOFT", "rect+soft" },
        { BF_LEFT, "BF_LEFT", "left" },
        { BF_TOP, "BF_TOP", "top" },
        { BF_RIGHT, "BF_RIGHT", "right" },
        { BF_BOTTOM, "BF_BOTTOM", "bottom" },
        { BF_TOPLEFT, "BF_TOPLEFT", "topleft" },
        { BF_BOTTOMRIGHT, "BF_BOTTOMRIGHT", "bottomright" },
        { BF_DIAGONAL_ENDTOPRIGHT, "BF_DIAGONAL_ENDTOPRIGHT", "diag-endtopright" },
        { BF_DIAGONAL_ENDBOTTOMLEFT, "BF_DIAGONAL_ENDBOTTOMLEFT", "diag-endbottomleft" },
        { BF_DIAGONAL_ENDTOPLEFT, "BF_DIAGONAL_ENDTOPLEFT", "diag-endtopleft" },
        { BF_DIAGONAL_ENDBOTTOMRIGHT, "BF_DIAGONAL_ENDBOTTOMRIGHT", "diag-endbottomright" },
        { BF_DIAGONAL_ENDTOPRIGHT | BF_MIDDLE, "BF_DIAGONAL_ENDTOPRIGHT|BF_MIDDLE", "diag-endtopright+middle" },
    };
    int e, f, z;
    start_family("DrawEdge");
    for (z = 0; z < s->nedge; z++)
        for (e = 0; e < (int)(sizeof edges / sizeof edges[0]); e++)
            for (f = 0; f < (int)(sizeof flags / sizeof flags[0]); f++) {
                const struct placed *p = &s->edge[z];
                // before keeps the rectangle as passed, because DrawEdge can shrink r when
                // BF_ADJUST is set.
                RECT r = { p->x, p->y, p->x + p->w, p->y + p->h }, before = r;
                // A margin stored with the rectangle wins over the set's own. The {12,10,2,2}
                // entry takes the set's 2 and gets a 16x14 canvas; {1,1,4,4,4,4} gets 4 + 1 + 4 =
                // 9 pixels each way.
                HDC dc = begin(p->x + p->w + (p->mr ? p->mr : s->edge_m.right),
                               p->y + p->h + (p->mb ? p->mb : s->edge_m.bottom), s->bg);
                // Both texts are written before the drawing call, so they show the rectangle as it
                // was passed and not as the call left it.
                cs_reset();
                cs("DrawEdge(hdc, ");
                rectstr(&r);
                cs(", %s, %s)", edges[e].name, flags[f].name);
                os("DrawEdge");
                op_rect("rect", &r);
                os(" edge=%s flags=%s", edges[e].name, flags[f].name);
                DrawEdge(dc, &r, edges[e].v, flags[f].v);
                end(mkid("edge-%s-%s-%dx%d", edges[e].id, flags[f].id, p->w, p->h), callbuf, &before, &r);
            }
}

// One state variant: the flag bits, their C spelling, and the short form used in case ids.
struct state { UINT v; const char *name, *id; };

// Draws and records one frame control. type picks the control group, kind the control in it, and
// st adds state flags; kind and flags go to Windows as one combined value.
static void dfc_one(const struct set *s, const struct placed *p, UINT type, const char *typename,
                    UINT kind, const char *kindname, const char *kindid, const struct state *st)
{
    RECT r = { p->x, p->y, p->x + p->w, p->y + p->h }, before = r;
    HDC dc = begin(p->x + p->w + s->dfc_m.right, p->y + p->h + s->dfc_m.bottom, s->bg);
    cs_reset();
    cs("DrawFrameControl(hdc, ");
    rectstr(&r);
    // The plain state has no flags and an empty name, so the '|' is left out; otherwise the text
    // reads like DFCS_BUTTONCHECK|DFCS_CHECKED.
    cs(", %s, %s%s%s)", typename, kindname, st->v ? "|" : "", st->name);
    os("DrawFrameControl");
    op_rect("rect", &r);
    os(" type=%s state=%s%s%s", typename, kindname, st->v ? "|" : "", st->name);
    DrawFrameControl(dc, &r, type, kind | st->v);
    end(mkid("dfc-%s-%s-%dx%d", kindid, st->id, p->w, p->h), callbuf, &before, &r);
}

// Walks sizes, kinds and states for three control groups and leaves the drawing to dfc_one(). The
// classic set gives 3*4*8 buttons, 2*5*4 caption and 2*4*4 scroll cases, 168 in all.
static void do_dfc(const struct set *s)
{
    static const struct { UINT v; const char *name, *id; } buttons[] = {
        { DFCS_BUTTONCHECK, "DFCS_BUTTONCHECK", "check" },
        { DFCS_BUTTONRADIO, "DFCS_BUTTONRADIO", "radio" },
        { DFCS_BUTTON3STATE, "DFCS_BUTTON3STATE", "3state" },
        { DFCS_BUTTONPUSH, "DFCS_BUTTONPUSH", "push" },
    }, captions[] = {
        { DFCS_CAPTIONCLOSE, "DFCS_CAPTIONCLOSE", "close" },
        { DFCS_CAPTIONMIN, "DFCS_CAPTIONMIN", "min" },
        { DFCS_CAPTIONMAX, "DFCS_CAPTIONMAX", "max" },
        { DFCS_CAPTIONRESTORE, "DFCS_CAPTIONRESTORE", "restore" },
        { DFCS_CAPTIONHELP, "DFCS_CAPTIONHELP", "help" },
    }, scrolls[] = {
        { DFCS_SCROLLUP, "DFCS_SCROLLUP", "up" },
        { DFCS_SCROLLDOWN, "DFCS_SCROLLDOWN", "down" },
        { DFCS_SCROLLLEFT, "DFCS_SCROLLLEFT", "left" },
        { DFCS_SCROLLRIGHT, "DFCS_SCROLLRIGHT", "right" },
    };
    static const struct state bstates[] = {
        { 0, "", "plain" },
        { DFCS_CHECKED, "DFCS_CHECKED", "checked" },
        { DFCS_PUSHED, "DFCS_PUSHED", "pushed" },
        { DFCS_INACTIVE, "DFCS_INACTIVE", "inactive" },
        { DFCS_FLAT, "DFCS_FLAT", "flat" },
        { DFCS_MONO, "DFCS_MONO", "mono" },
        { DFCS_CHECKED | DFCS_PUSHED, "DFCS_CHECKED|DFCS_PUSHED", "checked+pushed" },
        { DFCS_CHECKED | DFCS_INACTIVE, "DFCS_CHECKED|DFCS_INACTIVE", "checked+inactive" },
    }, cstates[] = {
        { 0, "", "plain" },
        { DFCS_PUSHED, "DFCS_PUSHED", "pushed" },
        { DFCS_INACTIVE, "DFCS_INACTIVE", "inactive" },
        { DFCS_FLAT, "DFCS_FLAT", "flat" },
    };
    int k, t, z;
    start_family("DrawFrameControl");
    // The limits of the kind and state loops are the lengths of the tables above, so a row added
    // there needs its limit raised here.
    for (z = 0; z < s->nbutton; z++)
        for (k = 0; k < 4; k++)
            for (t = 0; t < 8; t++)
                dfc_one(s, &s->button[z], DFC_BUTTON, "DFC_BUTTON", buttons[k].v, buttons[k].name,
                        buttons[k].id, &bstates[t]);
    for (z = 0; z < s->ncaption; z++)
        for (k = 0; k < 5; k++)
            for (t = 0; t < 4; t++)
                dfc_one(s, &s->caption[z], DFC_CAPTION, "DFC_CAPTION", captions[k].v, captions[k].name,
                        captions[k].id, &cstates[t]);
    for (z = 0; z < s->nscroll; z++)
        for (k = 0; k < 4; k++)
            for (t = 0; t < 4; t++)
                dfc_one(s, &s->scroll[z], DFC_SCROLL, "DFC_SCROLL", scrolls[k].v, scrolls[k].name,
                        scrolls[k].id, &cstates[t]);
}

// Draws single lines in many directions from s->fan, then closed check-mark outlines with
// Polyline.
static void do_lines(const struct set *s)
{
    int i, k;
    start_family("Lines");
    for (i = 0; i < s->nfan; i++) {
        int dx = s->fan[i].x, dy = s->fan[i].y;
        // A negative offset moves the start inwards, so the far end lands on the margin. For
        // (-8,3) with margins of 2 the line starts at (10,2) and runs to (2,5).
        int x0 = s->fan_ml + (dx < 0 ? -dx : 0), y0 = s->fan_mt + (dy < 0 ? -dy : 0);
        // The extra 1 counts the starting pixel: 8 steps span 9 columns, so (-8,3) gets a canvas
        // of 2 + 8 + 2 + 1 = 13 by 8 pixels.
        int w = s->fan_ml + abs(dx) + s->fan_mr + 1, h = s->fan_mt + abs(dy) + s->fan_mb + 1;
        HDC dc = begin(w, h, s->bg);
        SelectObject(dc, own(CreatePen(PS_SOLID, 1, RGB(0, 0, 0))));
        MoveToEx(dc, x0, y0, NULL);
        LineTo(dc, x0 + dx, y0 + dy);
        cs_reset();
        cs("SelectObject(hdc, CreatePen(PS_SOLID, 1, RGB(0,0,0))); MoveToEx(hdc, %d, %d, NULL); LineTo(hdc, %d, %d)",
           x0, y0, x0 + dx, y0 + dy);
        os("LineTo pen=000000 from=%d,%d to=%d,%d", x0, y0, x0 + dx, y0 + dy);
        // The forced signs separate the two numbers, so (-8,3) becomes "line--8+3" and different
        // offsets cannot share an id.
        end(mkid("line-%+d%+d", dx, dy), callbuf, NULL, NULL);
    }
    for (i = 0; i < s->ncheck; i++) {
        int M = s->check[i].x, N = s->check[i].y;
        // The last point repeats the first, which closes the outline. With M and N at 8 the path
        // starts at (5,7), goes down to (7,9), up to (11,5), and returns one pixel lower.
        POINT p[7] = { {M-3,N-1}, {M-1,N+1}, {M+3,N-3}, {M+3,N-2}, {M-1,N+2}, {M-3,N}, {M-3,N-1} };
        HDC dc = begin(s->check_w, s->check_h, s->bg);
        SelectObject(dc, own(CreatePen(PS_SOLID, 1, RGB(0, 0, 0))));
        Polyline(dc, p, 7);
        cs_reset();
        cs("SelectObject(hdc, CreatePen(PS_SOLID, 1, RGB(0,0,0))); Polyline(hdc, (POINT[]){");
        for (k = 0; k < 7; k++)
            cs("%s{%ld,%ld}", k ? "," : "", p[k].x, p[k].y);
        cs("}, 7)");
        os("Polyline pen=000000");
        op_points(p, 7);
        end(mkid("polyline-check-%d-%d", M, N), callbuf, NULL, NULL);
    }
}

// Draws three small triangles and a check mark at each reference point, once with pen and brush
// alike and once with a red brush.
static void do_polygons(const struct set *s)
{
    static const struct { DWORD pen, brush; const char *id; } colours[] = {
        { 0x000000, 0x000000, "" },          /* pen and brush one colour */
        { 0x000000, 0xFF0000, "-redfill" },  /* shows which pixels come from the pen */
    };
    int i, k, c, q;
    start_family("Polygon");
    for (i = 0; i < s->npoly; i++)
        for (q = 0; q < 4; q++)
            for (c = 0; c < 2; c++) {
                int X = s->poly[i].x, Y = s->poly[i].y, n;
                POINT p[7];
                static const char *names[] = { "tri-down", "tri-right", "tri-left", "check" };
                HDC dc;
                switch (q) {
                // Points are offsets from the reference point (X,Y). At (6,6) this triangle is
                // (4,6), (8,6), (6,8), with its tip pointing down.
                case 0: n = 3; p[0] = (POINT){X-2,Y}; p[1] = (POINT){X+2,Y}; p[2] = (POINT){X,Y+2}; break;
                case 1: n = 3; p[0] = (POINT){X,Y-3}; p[1] = (POINT){X,Y+3}; p[2] = (POINT){X+3,Y}; break;
                case 2: n = 3; p[0] = (POINT){X,Y+2}; p[1] = (POINT){X,Y-2}; p[2] = (POINT){X-2,Y}; break;
                default:
                    n = 7;
                    // At (6,6) the check mark runs (4,6), (6,8), (10,4), (10,2), (6,6), (4,4) and
                    // back to (4,6).
                    p[0] = (POINT){X-2,Y}; p[1] = (POINT){X,Y+2}; p[2] = (POINT){X+4,Y-2}; p[3] = (POINT){X+4,Y-4};
                    p[4] = (POINT){X,Y}; p[5] = (POINT){X-2,Y-2}; p[6] = (POINT){X-2,Y};
                    break;
                }
                dc = begin(s->poly_w, s->poly_h, s->bg);
                SelectObject(dc, own(CreatePen(PS_SOLID, 1, HEX2CR(colours[c].pen))));
                SelectObject(dc, own(CreateSolidBrush(HEX2CR(colours[c].brush))));
                Polygon(dc, p, n);
                cs_reset();
                cs("SelectObject(hdc, CreatePen(PS_SOLID, 1, %s)); SelectObject(hdc, CreateSolidBrush(%s)); Polygon(hdc, (POINT[]){",
                   rgbstr(colours[c].pen), rgbstr(colours[c].brush));
                for (k = 0; k < n; k++)
                    cs("%s{%ld,%ld}", k ? "," : "", p[k].x, p[k].y);
                cs("}, %d)", n);
                os("Polygon");
                op_colour("pen", colours[c].pen);
                op_colour("brush", colours[c].brush);
                op_points(p, n);
                end(mkid("polygon-%s-%d-%d%s", names[q], X, Y, colours[c].id), callbuf, NULL, NULL);
            }
}

// Draws a Rectangle, a RoundRect for each corner size and an Ellipse on the same box, first filled
// and then hollow. The classic set gives 4 boxes * 2 fills * 9 shapes = 72 cases.
static void do_shapes(const struct set *s)
{
    int z, b, k;
    start_family("Shapes");
    for (z = 0; z < s->nshape; z++)
        for (b = 0; b < 2; b++)
            for (k = -1; k <= s->ncorner; k++) {
                /* k = -1: Rectangle, 0..ncorner-1: RoundRect, ncorner: Ellipse */
                const struct placed *p = &s->shape[z];
                int l = p->x, t = p->y, r = p->x + p->w, bt = p->y + p->h;
                HDC dc = begin(r + s->shape_m.right, bt + s->shape_m.bottom, s->bg);
                const char *bid = b ? "hollow" : "filled";
                SelectObject(dc, own(CreatePen(PS_SOLID, 1, RGB(255, 0, 0))));
                if (b)
                    SelectObject(dc, GetStockObject(NULL_BRUSH));
                else
                    SelectObject(dc, own(CreateSolidBrush(RGB(0, 0, 255))));
                cs_reset();
                cs("SelectObject(hdc, CreatePen(PS_SOLID, 1, RGB(255,0,0))); %s; ",
                   b ? "SelectObject(hdc, GetStockObject(NULL_BRUSH))" : "SelectObject(hdc, CreateSolidBrush(RGB(0,0,255)))");
                // Holds the keys shared by the three operations; the RoundRect branch adds its
                // corner afterwards.
                os("%s pen=FF0000 brush=%s rect=%d,%d,%d,%d",
                   k < 0 ? "Rectangle" : k == s->ncorner ? "Ellipse" : "RoundRect", b ? "null" : "0000FF", l, t, r, bt);
                if (k < 0) {
                    Rectangle(dc, l, t, r, bt);
                    cs("Rectangle(hdc, %d, %d, %d, %d)", l, t, r, bt);
                    end(mkid("rectangle-%s-%dx%d", bid, p->w, p->h), callbuf, NULL, NULL);
                } else if (k == s->ncorner) {
                    Ellipse(dc, l, t, r, bt);
                    cs("Ellipse(hdc, %d, %d, %d, %d)", l, t, r, bt);
                    end(mkid("ellipse-%s-%dx%d", bid, p->w, p->h), callbuf, NULL, NULL);
                } else {
                    // Zero stands for the full side of the box, so {0,0} on a 9x7 box becomes a
                    // 9x7 corner.
                    int cw_ = s->corner[k].x ? s->corner[k].x : p->w;
                    int chh = s->corner[k].y ? s->corner[k].y : p->h;
                    RoundRect(dc, l, t, r, bt, cw_, chh);
                    cs("RoundRect(hdc, %d, %d, %d, %d, %d, %d)", l, t, r, bt, cw_, chh);
                    os(" corner=%d,%d", cw_, chh);
                    // The full-size corner needs an id of its own. On the 8x8 box both {8,8} and
                    // {0,0} end up as an 8x8 corner, and equal ids would make end() stop the
                    // program.
                    if (s->corner[k].x)
                        end(mkid("roundrect-%s-%dx%d-c%dx%d", bid, p->w, p->h, cw_, chh), callbuf, NULL, NULL);
                    else
                        end(mkid("roundrect-%s-%dx%d-cfull", bid, p->w, p->h), callbuf, NULL, NULL);
                }
            }
}

/* mono 8x8 pattern bitmaps: 8 rows of 2 bytes (rows are WORD aligned), MSB = leftmost pixel */
static const BYTE checker[16] = { 0xAA,0, 0x55,0, 0xAA,0, 0x55,0, 0xAA,0, 0x55,0, 0xAA,0, 0x55,0 };

// Fills or frames a rectangle with a two-colour pattern brush while the rectangle and the brush
// origin move independently. The classic set gives 24 checker cases and 16 with the other pattern.
static void do_pattern(const struct set *s)
{
    static const BYTE oddpat[16] = { 0xF0,0, 0x80,0, 0x80,0, 0xC1,0, 0x03,0, 0x00,0, 0x18,0, 0x01,0 };
    static const struct { const BYTE *bits; const char *id; } pats[] = { { checker, "checker" }, { oddpat, "odd" } };
    int a, o, f, pi, k;
    start_family("PatternBrush");
    for (pi = 0; pi < 2; pi++)
        for (f = 0; f < 2; f++)
            for (a = 0; a < s->npat_at; a++)
                for (o = 0; o < s->npat_org; o++) {
                    /* the odd pattern is only drawn with the first and last brush origin */
                    if (pi == 1 && o != 0 && o != s->npat_org - 1)
                        continue;
                    {
                        RECT r = { s->pat_at[a].x, s->pat_at[a].y, s->pat_at[a].x + s->pat_w, s->pat_at[a].y + s->pat_h };
                        HDC dc = begin(r.right + s->pat_m.right, r.bottom + s->pat_m.bottom, s->bg);
                        // The bitmap and the brush made from it are separate objects, so both are
                        // registered for deletion.
                        HBITMAP bm = own(CreateBitmap(8, 8, 1, 1, pats[pi].bits));
                        HBRUSH br = own(CreatePatternBrush(bm));
                        // A monochrome pattern has no colours of its own: it takes these two from
                        // the DC, so they must be set before the brush is used.
                        SetTextColor(dc, HEX2CR(s->pat_fg));
                        SetBkColor(dc, HEX2CR(s->pat_bk));
                        SetBrushOrgEx(dc, s->pat_org[o].x, s->pat_org[o].y, NULL);
                        if (f)
                            FrameRect(dc, &r, br);
                        else
                            FillRect(dc, &r, br);
                        cs_reset();
                        cs("HBRUSH brush = CreatePatternBrush(CreateBitmap(8, 8, 1, 1, (BYTE[16]){");
                        for (k = 0; k < 16; k++)
                            cs("%s0x%02X", k ? "," : "", pats[pi].bits[k]);
                        cs("})); SetTextColor(hdc, %s); SetBkColor(hdc, %s); SetBrushOrgEx(hdc, %d, %d, NULL); %s(hdc, ",
                           rgbstr(s->pat_fg), rgbstr(s->pat_bk), s->pat_org[o].x, s->pat_org[o].y,
                           f ? "FrameRect" : "FillRect");
                        rectstr(&r);
                        cs(", brush)");
                        os("%s", f ? "FrameRect" : "FillRect");
                        op_rect("rect", &r);
                        op_pattern(pats[pi].bits);
                        os(" text=%06lX bk=%06lX org=%d,%d", s->pat_fg, s->pat_bk, s->pat_org[o].x, s->pat_org[o].y);
                        end(mkid("%s-%s-at%ld,%ld-org%d,%d", f ? "framerect" : "fillrect", pats[pi].id,
                                 r.left, r.top, s->pat_org[o].x, s->pat_org[o].y), callbuf, NULL, NULL);
                    }
                }
}

// Copies a 16x16 monochrome bitmap with a raster operation that also involves the brush, under
// three pairs of text and background colours.
static void do_blt(const struct set *s)
{
    static const struct { DWORD fg, bk; const char *id; } modes[] = {
        { 0x000000, 0xFFFFFF, "fgblack-bkwhite" },
        { 0xFFFFFF, 0x000000, "fgwhite-bkblack" },
        { 0xFF0000, 0x0000FF, "fgred-bkblue" },
    };
    int m, k;
    start_family("BitBlt");
    for (m = 0; m < 3; m++) {
        HDC dc = begin(s->blt_x + 16 + s->blt_m.right, s->blt_y + 16 + s->blt_m.bottom, s->blt_bg);
        HDC src = CreateCompatibleDC(dc);
        HBITMAP bm = own(CreateBitmap(16, 16, 1, 1, s->blt_bits));
        HGDIOBJ old = SelectObject(src, bm);
        SelectObject(dc, own(CreateSolidBrush(HEX2CR(s->blt_brush))));
        SetTextColor(dc, HEX2CR(modes[m].fg));
        SetBkColor(dc, HEX2CR(modes[m].bk));
        // DSPDxax computes D ^ (S & (P ^ D)): source bits of 1 take the brush and bits of 0 keep
        // the canvas. With a red and blue source it works bit by bit: canvas FFFF00 and brush
        // 000080 give FFFF80 where the source is 0000FF and 00FF00 where it is FF0000.
        BitBlt(dc, s->blt_x, s->blt_y, 16, 16, src, 0, 0, 0x00E20746);
        // The bitmap has to leave src, and src has to go, before end() deletes the bitmap.
        SelectObject(src, old);
        DeleteDC(src);
        cs_reset();
        cs("HDC src = CreateCompatibleDC(hdc); SelectObject(src, CreateBitmap(16, 16, 1, 1, (BYTE[32]){");
        for (k = 0; k < 32; k++)
            cs("%s0x%02X", k ? "," : "", s->blt_bits[k]);
        cs("})); SelectObject(hdc, CreateSolidBrush(%s)); SetTextColor(hdc, %s); SetBkColor(hdc, %s); "
           "BitBlt(hdc, %d, %d, 16, 16, src, 0, 0, 0x00E20746)",
           rgbstr(s->blt_brush), rgbstr(modes[m].fg), rgbstr(modes[m].bk), s->blt_x, s->blt_y);
        os("BitBlt dest=%d,%d,16,16 src=mono:16x16:", s->blt_x, s->blt_y);
        for (k = 0; k < 32; k++)
            os("%02X", s->blt_bits[k]);
        os(" srcpos=0,0 rop=00E20746 brush=%06lX text=%06lX bk=%06lX", s->blt_brush, modes[m].fg, modes[m].bk);
        end(mkid("bitblt-dspdxax-%s", modes[m].id), callbuf, NULL, NULL);
    }
}

// Fills each region in blue, then outlines it in red with a frame one pixel thick.
static void do_rgn(const struct set *s)
{
    int i, f;
    start_family("Regions");
    for (i = 0; i < s->nrgn; i++)
        for (f = 0; f < 2; f++) {
            const RECT *r = &s->rgn[i];
            // A corner of 0 or more makes a rounded region; the {-1,-1} entry makes a plain
            // rectangle and leaves the corner key out of the op line.
            int round = s->rgn_corner[i].x >= 0;
            HDC dc = begin(r->right + s->rgn_m.right, r->bottom + s->rgn_m.bottom, s->bg);
            // Regions are GDI objects that DeleteObject accepts, so own() can look after them like
            // pens and brushes.
            HRGN rg = own(round ? CreateRoundRectRgn(r->left, r->top, r->right, r->bottom,
                                                     s->rgn_corner[i].x, s->rgn_corner[i].y)
                                : CreateRectRgn(r->left, r->top, r->right, r->bottom));
            HBRUSH br = own(CreateSolidBrush(f ? RGB(255, 0, 0) : RGB(0, 0, 255)));
            cs_reset();
            if (round)
                cs("HRGN rgn = CreateRoundRectRgn(%ld, %ld, %ld, %ld, %d, %d); ", r->left, r->top, r->right,
                   r->bottom, s->rgn_corner[i].x, s->rgn_corner[i].y);
            else
                cs("HRGN rgn = CreateRectRgn(%ld, %ld, %ld, %ld); ", r->left, r->top, r->right, r->bottom);
            os("%s rgn=%s", f ? "FrameRgn" : "FillRgn", round ? "roundrect" : "rect");
            op_rect("rect", r);
            if (round)
                os(" corner=%d,%d", s->rgn_corner[i].x, s->rgn_corner[i].y);
            os(" brush=%s", f ? "FF0000" : "0000FF");
            if (f)
                os(" frame=1,1");
            if (f) {
                FrameRgn(dc, rg, br, 1, 1);
                cs("FrameRgn(hdc, rgn, CreateSolidBrush(RGB(255,0,0)), 1, 1)");
            } else {
                FillRgn(dc, rg, br);
                cs("FillRgn(hdc, rgn, CreateSolidBrush(RGB(0,0,255)))");
            }
            if (round)
                end(mkid("%s-roundrectrgn-%ldx%ld-c%dx%d", f ? "framergn" : "fillrgn", r->right - r->left,
                         r->bottom - r->top, s->rgn_corner[i].x, s->rgn_corner[i].y), callbuf, NULL, NULL);
            else
                end(mkid("%s-rectrgn-%ldx%ld", f ? "framergn" : "fillrgn", r->right - r->left, r->bottom - r->top),
                    callbuf, NULL, NULL);
        }
}

/* --- added families ----------------------------------------------- */

static void pattern_call(const BYTE *bits, DWORD fg, DWORD bk, int ox, int oy)
{
    int k;
    // Puts the pattern brush set-up into the call text; small_shape() makes the matching calls
    // itself. All 16 bytes are listed, padding included, so the text is a complete CreateBitmap
    // argument.
    cs("SelectObject(hdc, CreatePatternBrush(CreateBitmap(8, 8, 1, 1, (BYTE[16]){");
    for (k = 0; k < 16; k++)
        cs("%s0x%02X", k ? "," : "", bits[k]);
    cs("}))); SetTextColor(hdc, %s); SetBkColor(hdc, %s); SetBrushOrgEx(hdc, %d, %d, NULL); ",
       rgbstr(fg), rgbstr(bk), ox, oy);
}

/* one Ellipse (round = 0) or RoundRect with a 1-pixel solid pen; brush is a
   colour, NONE (NULL_BRUSH) or, when pat is set, the checker pattern */
static void small_shape(const struct set *s, int round, const struct placed *p, int cw_, int chh, DWORD pen,
                        DWORD brush, int pat, const char *id)
{
    int l = p->x, t = p->y, r = p->x + p->w, b = p->y + p->h;
    // id normally sits in mkid()'s buffer and is needed by end() at the bottom, so nothing in
    // between may call mkid().
    HDC dc = begin(r + s->small_m.right, b + s->small_m.bottom, s->bg);
    cs_reset();
    SelectObject(dc, own(CreatePen(PS_SOLID, 1, HEX2CR(pen))));
    cs("SelectObject(hdc, CreatePen(PS_SOLID, 1, %s)); ", rgbstr(pen));
    os("%s", round ? "RoundRect" : "Ellipse");
    op_colour("pen", pen);
    if (pat) {
        // When pat is set the brush argument is ignored. The inner own() registers the bitmap
        // before the brush is built from it.
        SelectObject(dc, own(CreatePatternBrush(own(CreateBitmap(8, 8, 1, 1, checker)))));
        SetTextColor(dc, HEX2CR(s->ell_pat_fg));
        SetBkColor(dc, HEX2CR(s->ell_pat_bk));
        SetBrushOrgEx(dc, s->ell_pat_org.x, s->ell_pat_org.y, NULL);
        pattern_call(checker, s->ell_pat_fg, s->ell_pat_bk, s->ell_pat_org.x, s->ell_pat_org.y);
        op_pattern(checker);
        os(" text=%06lX bk=%06lX org=%d,%d", s->ell_pat_fg, s->ell_pat_bk, s->ell_pat_org.x, s->ell_pat_org.y);
    } else if (brush == NONE) {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        cs("SelectObject(hdc, GetStockObject(NULL_BRUSH)); ");
        op_colour("brush", NONE);
    } else {
        SelectObject(dc, own(CreateSolidBrush(HEX2CR(brush))));
        cs("SelectObject(hdc, CreateSolidBrush(%s)); ", rgbstr(brush));
        op_colour("brush", brush);
    }
    os(" rect=%d,%d,%d,%d", l, t, r, b);
    if (round) {
        RoundRect(dc, l, t, r, b, cw_, chh);
        cs("RoundRect(hdc, %d, %d, %d, %d, %d, %d)", l, t, r, b, cw_, chh);
        os(" corner=%d,%d", cw_, chh);
    } else {
        Ellipse(dc, l, t, r, b);
        cs("Ellipse(hdc, %d, %d, %d, %d)", l, t, r, b);
    }
    end(id, callbuf, NULL, NULL);
}

// Draws the solid ellipses, then one hollow and one patterned ellipse, and last the round
// rectangles with the fills each of them asks for.
static void do_small_shapes(const struct set *s)
{
    static const struct { unsigned bit; DWORD pen, brush; const char *id; } fills[] = {
        { FILL_SAME, 0x000000, 0x000000, "same" },     /* pen and brush one colour */
        { FILL_RED, 0x000000, 0xFF0000, "redfill" },   /* shows which pixels the pen paints */
        { FILL_NULL, 0x000000, NONE, "nullbrush" },
    };
    int i, f;
    start_family("SmallShapes");
    for (i = 0; i < s->nell_same; i++) {
        const struct placed *p = &s->ell_same[i];
        small_shape(s, 0, p, 0, 0, 0x000000, 0x000000, 0, mkid("ellipse-same-%dx%d", p->w, p->h));
    }
    small_shape(s, 0, &s->ell_null, 0, 0, 0x000000, NONE, 0,
                mkid("ellipse-nullbrush-%dx%d", s->ell_null.w, s->ell_null.h));
    small_shape(s, 0, &s->ell_pat, 0, 0, 0x000000, 0, 1,
                mkid("ellipse-checker-%dx%d-org%d,%d", s->ell_pat.w, s->ell_pat.h, s->ell_pat_org.x, s->ell_pat_org.y));
    for (i = 0; i < s->nrr; i++)
        for (f = 0; f < (int)(sizeof fills / sizeof fills[0]); f++) {
            const struct rr *q = &s->rr[i];
            // Skips fills that the shape did not select; among the classic shapes just the 8x8 one
            // has FILL_NULL.
            if (!(q->fills & fills[f].bit))
                continue;
            small_shape(s, 1, &q->box, q->cw, q->ch, fills[f].pen, fills[f].brush, 0,
                        mkid("roundrect-%s-%dx%d-c%dx%d", fills[f].id, q->box.w, q->box.h, q->cw, q->ch));
        }
}

// Calls Rectangle, FillRect and FrameRect with rectangles that have no width, swapped corners or a
// single pixel.
static void do_degenerate(const struct set *s)
{
    // Names for the three rectangles, in the order of s->degen. Inside this function the name
    // hides the file-level id list.
    static const char *ids[3] = { "empty", "inverted", "1x1" };
    int d, k;
    start_family("Degenerate");
    for (d = 0; d < 3; d++)
        for (k = 0; k < 3; k++) {
            // Passed exactly as stored, without sorting the corners: {3,2,3,8} has equal left and
            // right, {9,8,3,2} is reversed in both directions, and {3,2,4,3} covers one pixel.
            const RECT *r = &s->degen[d];
            HDC dc = begin(s->degen_w, s->degen_h, s->bg);
            cs_reset();
            if (k == 0) {
                SelectObject(dc, own(CreatePen(PS_SOLID, 1, RGB(255, 0, 0))));
                SelectObject(dc, own(CreateSolidBrush(RGB(0, 0, 255))));
                Rectangle(dc, r->left, r->top, r->right, r->bottom);
                cs("SelectObject(hdc, CreatePen(PS_SOLID, 1, RGB(255,0,0))); SelectObject(hdc, CreateSolidBrush(RGB(0,0,255))); "
                   "Rectangle(hdc, %ld, %ld, %ld, %ld)", r->left, r->top, r->right, r->bottom);
                os("Rectangle pen=FF0000 brush=0000FF");
                op_rect("rect", r);
            } else {
                DWORD col = k == 1 ? 0x0000FF : 0xFF0000;
                HBRUSH br = own(CreateSolidBrush(HEX2CR(col)));
                if (k == 1)
                    FillRect(dc, r, br);
                else
                    FrameRect(dc, r, br);
                cs("%s(hdc, ", k == 1 ? "FillRect" : "FrameRect");
                rectstr(r);
                cs(", CreateSolidBrush(%s))", rgbstr(col));
                os("%s", k == 1 ? "FillRect" : "FrameRect");
                op_rect("rect", r);
                op_colour("brush", col);
            }
            end(mkid("%s-degen-%s", k == 0 ? "rectangle" : k == 1 ? "fillrect" : "framerect", ids[d]), callbuf,
                NULL, NULL);
        }
}

// Draws focus rectangles across two background colours. DrawFocusRect works by XOR, so its result
// depends on the pixels already there, and a two-coloured canvas shows both outcomes in one case.
static void do_focus(const struct set *s)
{
    int i, x, y;
    start_family("FocusRect");
    for (i = 0; i < s->nfocus; i++) {
        const struct focus *f = &s->focus[i];
        HDC dc = begin(f->w, f->h, s->bg);
        // Writes straight into the canvas, so it has to come after begin(), which fills the
        // background and sets cbits and cw.
        for (y = f->under.top; y < f->under.bottom; y++)
            for (x = f->under.left; x < f->under.right; x++)
                cbits[y * cw + x] = f->under_col;
        GdiFlush();
        DrawFocusRect(dc, &f->r);
        cs_reset();
        cs("/* pixels of {%ld,%ld,%ld,%ld} preset to %s */ DrawFocusRect(hdc, ", f->under.left, f->under.top,
           f->under.right, f->under.bottom, rgbstr(f->under_col));
        rectstr(&f->r);
        cs(")");
        os("DrawFocusRect");
        op_rect("rect", &f->r);
        // The preset area goes into the op line because a replay must paint it before the call to
        // get the same XOR result.
        os(" preset=%ld,%ld,%ld,%ld:%06lX", f->under.left, f->under.top, f->under.right, f->under.bottom,
           f->under_col);
        end(mkid("focusrect-%ldx%ld", f->r.right - f->r.left, f->r.bottom - f->r.top), callbuf, NULL, NULL);
    }
}

/* one colour per source row (column) of the StretchBlt cases */
static const DWORD stretch_cols[16] = {
    0xFF0000, 0x0000FF, 0xFFFF00, 0x000080, 0x800000, 0xFFFFFF, 0x000000, 0x808080,
    0xC0C0C0, 0x404040, 0x0A246A, 0xFFFFE1, 0xD4D0C8, 0xFF00FF, 0x00FFFF, 0x008000,
};

/* which source pixel each destination row (column) took, for the header */
static char stretch_notes[64][160];
// Number of lines filled in stretch_notes; stretch_one() adds one per case and header() prints
// them.
static int nstretch_notes;
// Starts as true and is cleared by the first destination row or column that breaks the rule;
// nothing sets it again.
static int stretch_centre = 1;   /* all of them sample pixel centres, ties to the lower pixel */

// Names the mode read back from the DC, so the op line records what was in force, including the
// default. An unknown value ends the program.
static const char *stretch_mode_name(int m)
{
    switch (m) {
    case BLACKONWHITE: return "BLACKONWHITE";
    case WHITEONBLACK: return "WHITEONBLACK";
    case COLORONCOLOR: return "COLORONCOLOR";
    case HALFTONE: return "HALFTONE";
    }
    fprintf(stderr, "unknown stretch mode %d\n", m);
    exit(2);
}

/* StretchBlt of a sw x sh 24-bit bitmap (one of sw, sh is 1, a distinct
   colour per pixel) onto dw x dh */
static void stretch_one(const struct set *s, int sw, int sh, int dw, int dh, int coloroncolor)
{
    // n is the source length along the varying side and dn the destination length on that side. n
    // must not exceed 16, the size of both stretch_cols and used.
    int n = sw > sh ? sw : sh, vertical = sh > 1, dn = vertical ? dh : dw;
    // Rows of a 24-bit DIB are padded to a multiple of 4 bytes: one pixel takes 3 bytes but has a
    // stride of 4, and 6 pixels take 18 bytes with a stride of 20.
    int stride = (sw * 3 + 3) & ~3, x, y, i, k, used[16], len;
    int X = s->stretch_x, Y = s->stretch_y;
    HDC dc = begin(X + dw + s->stretch_m.right, Y + dh + s->stretch_m.bottom, s->bg);
    HDC src = CreateCompatibleDC(dc);
    BITMAPINFO bi;
    BYTE *bits;
    HBITMAP bm;
    HGDIOBJ old;
    const char *id, *mode;
    char *note;

    memset(&bi, 0, sizeof bi);
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = sw;
    bi.bmiHeader.biHeight = -sh;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    bm = own(CreateDIBSection(src, &bi, DIB_RGB_COLORS, (void **)&bits, NULL, 0));
    for (y = 0; y < sh; y++)
        for (x = 0; x < sw; x++) {
            DWORD c = stretch_cols[vertical ? y : x];
            BYTE *q = bits + y * stride + 3 * x;
            // The bytes of a 24-bit pixel are stored as blue, green, red.
            q[0] = c & 255;
            q[1] = (c >> 8) & 255;
            q[2] = (c >> 16) & 255;
        }
    GdiFlush();
    old = SelectObject(src, bm);
    if (coloroncolor)
        SetStretchBltMode(dc, COLORONCOLOR);
    // Read after the optional change and before src is deleted; with coloroncolor off this is the
    // DC's default mode.
    mode = stretch_mode_name(GetStretchBltMode(dc));
    StretchBlt(dc, X, Y, dw, dh, src, 0, 0, sw, sh, SRCCOPY);
    // Takes the bitmap out of src so that end() can delete it later.
    SelectObject(src, old);
    DeleteDC(src);
    // The destination pixels are read below, before end() does its own flush.
    GdiFlush();

    cs_reset();
    cs("HDC src = CreateCompatibleDC(hdc); void *bits; SelectObject(src, CreateDIBSection(src, "
       "&(BITMAPINFO){{sizeof(BITMAPINFOHEADER), %d, %d, 1, 24, BI_RGB}}, DIB_RGB_COLORS, &bits, NULL, 0)); "
       "/* %s, %s first: ", sw, -sh, vertical ? "one colour a row" : "one colour a column", vertical ? "top" : "left");
    for (k = 0; k < n; k++)
        cs("%s%s", k ? ", " : "", rgbstr(stretch_cols[k]));
    cs(" */ %sStretchBlt(hdc, %d, %d, %d, %d, src, 0, 0, %d, %d, SRCCOPY)",
       coloroncolor ? "SetStretchBltMode(hdc, COLORONCOLOR); " : "", X, Y, dw, dh, sw, sh);
    os("StretchBlt dest=%d,%d,%d,%d src=rgb:%dx%d:", X, Y, dw, dh, sw, sh);
    for (k = 0; k < n; k++)
        os("%s%06lX", k ? ";" : "", stretch_cols[k]);
    os(" srcpos=0,0 srcsize=%d,%d rop=00CC0020 stretchmode=%s", sw, sh, mode);
    id = mkid("stretchblt-%dx%d-to-%dx%d-%s", sw, sh, dw, dh, coloroncolor ? "coloroncolor" : "default");

    /* the mapping, read from the pixels: every row (column) must be uniform */
    if (nstretch_notes == (int)(sizeof stretch_notes / sizeof stretch_notes[0])) {
        fprintf(stderr, "too many StretchBlt cases\n");
        exit(2);
    }
    note = stretch_notes[nstretch_notes++];
    len = snprintf(note, sizeof stretch_notes[0], "%-36s %s ", id, vertical ? "rows" : "columns");
    memset(used, 0, sizeof used);
    for (i = 0; i < dn; i++) {
        // Takes the first pixel of destination row or column i as its colour; the loop below
        // checks that the rest of that row or column agrees.
        DWORD c = cbits[(Y + (vertical ? i : 0)) * cw + X + (vertical ? 0 : i)] & 0xFFFFFF;
        int src_i = -1, uniform = 1;
        for (k = 0; k < (vertical ? dw : dh); k++)
            if ((cbits[(Y + (vertical ? i : k)) * cw + X + (vertical ? k : i)] & 0xFFFFFF) != c)
                uniform = 0;
        // The colours in stretch_cols are all different, so a match names exactly one source
        // pixel. A colour that is not in the list leaves -1, noted as "other".
        for (k = 0; k < n; k++)
            if (stretch_cols[k] == c)
                src_i = k;
        if (src_i >= 0 && uniform)
            used[src_i]++;
        // Integer form of ceil((2i+1)*n / (2*dn)) - 1. For 3 pixels onto 4 it gives (3+7)/8-1 = 0,
        // then 1, 1 and 2. A tie takes the lower pixel: with 6 onto 7 and i = 3, 42/14 is exactly
        // 3 and the result is 2.
        if (!uniform || src_i != ((2 * i + 1) * n + 2 * dn - 1) / (2 * dn) - 1)
            stretch_centre = 0;
        len += snprintf(note + len, sizeof stretch_notes[0] - len, "%s%s", i ? "," : "",
                        !uniform ? "mixed" : src_i < 0 ? "other" : "");
        if (uniform && src_i >= 0)
            len += snprintf(note + len, sizeof stretch_notes[0] - len, "%d", src_i);
    }
    // Lists source pixels that were not used exactly once. For a mapping of 0,1,1,2 the note ends
    // in "; row 1 twice".
    for (k = 0; k < n; k++)
        if (used[k] != 1)
            len += snprintf(note + len, sizeof stretch_notes[0] - len, "; %s %d %s", vertical ? "row" : "column", k,
                            used[k] == 0 ? "missing" : used[k] == 2 ? "twice" : "more than twice");
    end(id, callbuf, NULL, NULL);
}

// Stretches each length h to h + 1 in the default mode and in COLORONCOLOR: a column one pixel
// wide, the same column widened to 8, and a row. Three lengths give 18 cases.
static void do_stretch(const struct set *s)
{
    int i, m;
    start_family("StretchBlt");
    for (i = 0; i < s->nstretch; i++)
        for (m = 0; m < 2; m++) {
            int h = s->stretch_n[i];
            stretch_one(s, 1, h, 1, h + 1, m);
            stretch_one(s, 1, h, 8, h + 1, m);
            stretch_one(s, h, 1, h + 1, 1, m);
        }
}

// Records one octagon in two ways, as separate SetPixelV calls and as a closed Polyline, so the
// two sets of pixels can be compared.
static void do_octagon(const struct set *s)
{
    POINT px[64];
    int n = 0, k, j;
    HDC dc;
    start_family("Octagon");
    /* the outline pixels: every edge is horizontal, vertical or 45 degrees */
    for (k = 0; k < 8; k++) {
        POINT a = s->oct[k], b = s->oct[k + 1];
        // Each sign is -1, 0 or 1, so one step moves to the neighbouring pixel along the edge.
        int sx = (b.x > a.x) - (b.x < a.x), sy = (b.y > a.y) - (b.y < a.y);
        int len = abs(b.x - a.x) > abs(b.y - a.y) ? abs(b.x - a.x) : abs(b.y - a.y);
        // A sloping edge must cover equal distances in x and y, otherwise single steps by sx and
        // sy would miss its end point.
        if (a.x != b.x && a.y != b.y && abs(b.x - a.x) != abs(b.y - a.y)) {
            fprintf(stderr, "octagon edge %d is not at a multiple of 45 degrees\n", k);
            exit(2);
        }
        // Stops one short of the edge's end, because that corner is the start of the next edge.
        // The classic outline has four edges of 2 and four of 3 steps, so 20 different pixels.
        for (j = 0; j < len; j++)
            px[n++] = (POINT){ a.x + j * sx, a.y + j * sy };
    }

    dc = begin(s->oct_w, s->oct_h, s->bg);
    for (k = 0; k < n; k++)
        SetPixelV(dc, px[k].x, px[k].y, RGB(0, 0, 0));
    cs_reset();
    cs("POINT p[%d] = {", n);
    for (k = 0; k < n; k++)
        cs("%s{%ld,%ld}", k ? "," : "", px[k].x, px[k].y);
    cs("}; for (int i = 0; i < %d; i++) SetPixelV(hdc, p[i].x, p[i].y, RGB(0,0,0))", n);
    os("SetPixelV color=000000");
    op_points(px, n);
    end("setpixelv-octagon", callbuf, NULL, NULL);

    dc = begin(s->oct_w, s->oct_h, s->bg);
    SelectObject(dc, own(CreatePen(PS_SOLID, 1, RGB(0, 0, 0))));
    // A polyline does not draw its final point, but here that point equals the first one, so the
    // outline has no gap.
    Polyline(dc, s->oct, 9);
    cs_reset();
    cs("SelectObject(hdc, CreatePen(PS_SOLID, 1, RGB(0,0,0))); Polyline(hdc, (POINT[]){");
    for (k = 0; k < 9; k++)
        cs("%s{%ld,%ld}", k ? "," : "", s->oct[k].x, s->oct[k].y);
    cs("}, 9)");
    os("Polyline pen=000000");
    op_points(s->oct, 9);
    end("polyline-octagon-closed", callbuf, NULL, NULL);
}

/* ------------------------------------------------------------------ */

/* the seeded random set: only the name is used by header() */
static const struct set randomset = { "random", 0x00FF00 };
// header() tells the seeded sets apart by address, not by name, so main() has to pass these very
// objects. Fields that are not listed are zero.
static const struct set modesset = { "modes", 0x00FF00 };
static const struct set glyphsset = { "glyphs", 0x00FF00 };
static const struct set gripsset = { "grips", 0x00FF00 };
// Copy of the seed for the header; main() sets it before it runs a seeded set.
static unsigned seed_used;
// Prints the format description, the colours in effect, the stretch table and the caveats. It must
// run after the families, since the table and the rule beneath it are gathered while they draw.
static void header(const struct set *s)
{
    int i;
    fprintf(out,
        "# Reference pixels of GDI/USER drawing primitives (set \"%s\").\n"
        "#\n"
        "# Produced by running each call on an independent implementation of the\n"
        "# Windows API and reading back the pixels. It is a reference, not a\n"
        "# certified copy of Windows output.\n"
        "#\n"
        "# Format: lines starting with '#' are comments. Then one block per case:\n"
        "#   case <id>            unique id\n"
        "#   call <C code>        DC set-up (if any) and the one drawing call, in C syntax;\n"
        "#                        objects named in the call are selected/used as written\n"
        "#                        (setpixelv-*: one SetPixelV call per point)\n"
        "#   op <Name> <key>=<value> ...  the same call in a fixed form for replay,\n"
        "#                        see \"The op line\" below\n"
        "#   size <w> <h>         canvas size in pixels\n"
        "#   after <l> <t> <r> <b>  only when the call changed its RECT argument: the\n"
        "#                        rect after the call (absent means unchanged)\n"
        "#   palette <c>=<RRGGBB> ...  one character per colour in the rows; '.' is\n"
        "#                        always the background the canvas was filled with\n"
        "#   <h> rows of <w> characters, top row first\n"
        "#   an empty line\n"
        "#\n"
        "# Canvas: a 32-bit top-down DIB section selected into a fresh memory DC,\n"
        "# pixel (0,0) at the top left, filled with the background before the call.\n"
        "# Default DC state unless the call line sets it: BLACK_PEN, WHITE_BRUSH,\n"
        "# text colour 000000, background colour FFFFFF, OPAQUE, R2_COPYPEN,\n"
        "# ALTERNATE fill, brush origin 0,0, stretch mode BLACKONWHITE, MM_TEXT.\n"
        "# Monochrome bitmap bytes: rows are WORD aligned, the most significant bit\n"
        "# is the leftmost pixel, bit value 1 is the background colour (SetBkColor)\n"
        "# and 0 the text colour (SetTextColor) when the bitmap meets a colour DC.\n"
        "#\n"
        "# The op line: \"op\", the operation name, then key=value pairs separated\n"
        "# by single spaces. No value contains a space and no key occurs twice;\n"
        "# do not rely on the order of the keys. Values:\n"
        "#   <colour>  RRGGBB, six hex digits, red first\n"
        "#   x,y  a point; w,h  a size; l,t,r,b  a rect as passed (not normalised)\n"
        "#   <points>  x,y;x,y;...  in order\n"
        "#   <names>   Windows constant names joined by '|', e.g. BF_RECT|BF_ADJUST\n"
        "#   <pen>     <colour>: CreatePen(PS_SOLID, 1, colour); null: NULL_PEN;\n"
        "#             with penwidth=<n>: CreatePen(PS_SOLID, n, colour)\n"
        "#   <brush>   <colour>: CreateSolidBrush(colour); null: NULL_BRUSH;\n"
        "#             pattern:<16 hex digits>: CreatePatternBrush of an 8x8\n"
        "#             monochrome bitmap, two digits per row, top row first, most\n"
        "#             significant bit leftmost (0 bits: text colour, 1 bits: bk);\n"
        "#             hatch:<HS_name>:<colour>: CreateHatchBrush(HS_name, colour)\n"
        "#             (the lines in the colour, the gaps in bk when bkmode=OPAQUE)\n"
        "#   <bitmap>  mono:<w>x<h>:<hex>  monochrome, the bytes given to\n"
        "#             CreateBitmap (rows WORD aligned, MSB leftmost);\n"
        "#             rgb:<w>x<h>:<colour>;<colour>;...  24-bit DIB section, w*h\n"
        "#             colours, left to right, top row first\n"
        "# DC state, set before the call; an absent key means the default above:\n"
        "#   text=<colour> SetTextColor; bk=<colour> SetBkColor; org=x,y\n"
        "#   SetBrushOrgEx; stretchmode=<name> SetStretchBltMode (always given on\n"
        "#   StretchBlt, read back from the DC); bkmode=OPAQUE|TRANSPARENT SetBkMode;\n"
        "#   rop2=<R2_name> SetROP2 (the mix of pens and of the brushes of the\n"
        "#   shapes; absent: R2_COPYPEN)\n"
        "# Canvas: preset=l,t,r,b:<colour>  those pixels were set to the colour\n"
        "#   after the background fill, before the call.\n"
        "# Operations and their keys (pens are selected into hdc, and so are the\n"
        "# brushes of the shapes and of BitBlt):\n"
        "#   DrawEdge rect=l,t,r,b edge=<names> flags=<names>\n"
        "#   DrawFrameControl rect=l,t,r,b type=<name> state=<names>   (state is\n"
        "#     the uState argument: the kind and the state flags)\n"
        "#   LineTo pen=<pen> from=x,y to=x,y        MoveToEx(from), LineTo(to)\n"
        "#   Polyline pen=<pen> points=<points>\n"
        "#   Polygon pen=<pen> brush=<brush> points=<points>\n"
        "#   Rectangle|Ellipse pen=<pen> brush=<brush> rect=l,t,r,b\n"
        "#   RoundRect pen=<pen> brush=<brush> rect=l,t,r,b corner=w,h\n"
        "#   FillRect|FrameRect rect=l,t,r,b brush=<brush>\n"
        "#   FillRgn rgn=<kind> rect=l,t,r,b [corner=w,h] brush=<brush>\n"
        "#   FrameRgn rgn=<kind> rect=l,t,r,b [corner=w,h] brush=<brush> frame=w,h\n"
        "#     kind rect: CreateRectRgn(rect); roundrect: CreateRoundRectRgn(rect,\n"
        "#     corner)\n"
        "#   BitBlt dest=x,y,w,h src=<bitmap> srcpos=x,y rop=<hex> brush=<brush>\n"
        "#   StretchBlt dest=x,y,w,h src=<bitmap> srcpos=x,y srcsize=w,h rop=<hex>\n"
        "#     stretchmode=<name>\n"
        "#     (src is selected into a memory DC compatible with hdc; rop is the\n"
        "#     raster operation in 8 hex digits: 00CC0020 SRCCOPY, 00E20746 DSPDxax)\n"
        "#   DrawFocusRect rect=l,t,r,b\n"
        "#   SetPixelV color=<colour> points=<points>   one call per point, in order\n"
        "# plus the DC state and canvas keys where the case uses them.\n"
        "#\n"
        "# System colours in effect (index name RRGGBB):\n", s->name);
    // The values come from the system at this moment rather than from the table, so the header
    // shows what the drawing really used.
    for (i = 0; i < NSCHEME; i++)
        fprintf(out, "#   %2d %-30s %06lX\n", scheme[i].idx, scheme[i].name, cr2hex(GetSysColor(scheme[i].idx)));
    {
        // Both stay 0 if the system does not answer the query.
        UINT fw = 0, fh = 0;
        SystemParametersInfoW(SPI_GETFOCUSBORDERWIDTH, 0, &fw, 0);
        SystemParametersInfoW(SPI_GETFOCUSBORDERHEIGHT, 0, &fh, 0);
        fprintf(out, "# Focus rect border (SPI_GETFOCUSBORDERWIDTH/HEIGHT): %u x %u\n", fw, fh);
    }
    fprintf(out,
        "#\n"
        "# StretchBlt: the source row (column) that each destination row (column)\n"
        "# took, first destination pixel first, read from the stretchblt-* cases:\n");
    for (i = 0; i < nstretch_notes; i++)
        fprintf(out, "#   %s\n", stretch_notes[i]);
    // Seeded sets print their seed, so that a run can be repeated; the sampling rule is stated for
    // the other sets alone.
    if (s == &randomset || s == &modesset || s == &glyphsset || s == &gripsset)
        fprintf(out,
            "# (set %s: seed 0x%08X; its StretchBlt cases are not summarised here)\n", s->name, seed_used);
    else if (stretch_centre)
        fprintf(out,
            "# Every one of these is source = ceil((2i+1)*S / (2*D)) - 1 for destination\n"
            "# pixel i, S source and D destination pixels: the source pixel under the\n"
            "# destination pixel's centre, the lower one on a tie.\n");
    else
        fprintf(out, "# They do not all follow one centre-sampling rule.\n");
    // The text is itself a printf format, so a literal percent sign has to be doubled, as in
    // "50%%".
    fprintf(out,
        "#\n"
        "# Caveats: pixels that come from the implementation's own drawing code or\n"
        "# fonts and are known or likely to differ from Windows. Use the frames of\n"
        "# these cases, treat their glyphs as approximate:\n"
        "#   dfc-close-*, dfc-min-*, dfc-max-*, dfc-restore-*, dfc-help-*: the glyph\n"
        "#     is text in the implementation's own Marlett look-alike font, drawn\n"
        "#     without anti-aliasing. The help glyph is unreadable at every size, and\n"
        "#     strokes drop out at the smallest sizes. Windows draws these glyphs\n"
        "#     with its own Marlett font, whose shapes differ.\n"
        "#   dfc-radio-*: the ring is drawn by the implementation's own routine; it\n"
        "#     is asymmetric, has a gap at the upper right and sits one pixel right\n"
        "#     and down in the rect.\n"
        "#   dfc-check-*-checked*, dfc-3state-*-checked*: the check mark's left arm\n"
        "#     is one pixel lower than the classic 7x7 mark (compare polygon-check-*).\n"
        "#   dfc-{up,down,left,right}-inactive-*: drawn with the soft (push-button)\n"
        "#     edge, unlike the plain state; unverified.\n"
        "#   edge-* on rects thinner than the edge (0, 1 or 2 pixels wide or high):\n"
        "#     pixels land outside the rect (lines with crossed ends, BF_MIDDLE\n"
        "#     filling the inverted inner rect); unverified.\n"
        "#   edge-*-diag-* on non-square rects: 45-degree lines, not corner to\n"
        "#     corner; unverified.\n"
        "#   focusrect-*: drawn by the implementation's own routine, an XOR dotted\n"
        "#     outline whose dots alternate along the outline: their phase follows\n"
        "#     the rect's size, not a fixed checkerboard (a corner may be left\n"
        "#     out), and the DC's text and background colours and brush origin do\n"
        "#     not change it. Windows is believed to use a 50%% pattern brush, which\n"
        "#     would put the dots on a fixed checkerboard; unverified.\n"
        "#   stretchblt-*: which source row or column is repeated (the table\n"
        "#     above) comes from the implementation's own stretching code;\n"
        "#     unverified.\n"
        "#   rectangle-degen-1x1: nothing is drawn (a 1x3 Rectangle does draw a\n"
        "#     line). fillrect-degen-inverted: the rect {r+1,b+1,l+1,t+1} is\n"
        "#     filled, one pixel right of and below the ordered rect. Unverified.\n"
        "#\n\n");
}

#include "random_set.c"


// Checks the arguments, prepares colours and font, runs the chosen families and writes the result.
// Returns 2 for wrong arguments and 1 when colours or font are not as needed; failures inside a
// case exit with 2 and write no output, since everything is held back until the end.
int main(int argc, char **argv)
{
    const struct set *s;
    unsigned seed = 0;
    if (argc < 2 || argc > 3 || (strcmp(argv[1], "classic") && strcmp(argv[1], "sizes")
                                 && strcmp(argv[1], "random") && strcmp(argv[1], "stretch")
                                 && strcmp(argv[1], "modes") && strcmp(argv[1], "glyphs")
                                 && strcmp(argv[1], "grips"))) {
        fprintf(stderr, "usage: gdiref classic|sizes|stretch|random SEED|modes SEED|glyphs SEED|grips SEED > file\n");
        return 2;
    }
    // Base 0 lets the seed be written in decimal, in hex with 0x, or in octal with a leading 0.
    if (argc == 3)
        seed = (unsigned)strtoul(argv[2], NULL, 0);
    else if (!strcmp(argv[1], "random") || !strcmp(argv[1], "modes") || !strcmp(argv[1], "glyphs")
             || !strcmp(argv[1], "grips")) {
        fprintf(stderr, "the %s set needs a seed: gdiref %s SEED > file\n", argv[1], argv[1]);
        return 2;
    }
    s = !strcmp(argv[1], "classic") ? &classic : !strcmp(argv[1], "sizes") ? &sizes
        : !strcmp(argv[1], "modes") ? &modesset : !strcmp(argv[1], "glyphs") ? &glyphsset
        : !strcmp(argv[1], "grips") ? &gripsset : &randomset;
    // Binary mode keeps each line end a single newline, so the output is the same byte for byte
    // wherever it is compared.
    _setmode(_fileno(stdout), _O_BINARY);
    out = stdout;
    // Has to come before any drawing, because edges, frame controls and the header all depend on
    // these colours.
    if (set_scheme()) {
        fprintf(stderr, "system colours did not take effect\n");
        return 1;
    }
    if (check_marlett())
        return 1;
    // Tested by name and before s, because "stretch" has no set of its own and also leaves s at
    // &randomset.
    if (!strcmp(argv[1], "stretch")) {
        rng_state = 1;
        scan_stretch();
    } else if (s == &randomset) {
        seed_used = seed;
        do_random(seed);
    } else if (s == &modesset) {
        seed_used = seed;
        do_modes(seed);
    } else if (s == &glyphsset || s == &gripsset) {
        seed_used = seed;
        // One routine serves both sets; its second argument tells them apart.
        do_glyphs(seed, s == &gripsset);
    } else if (s == &sizes) {      /* only the families whose rules depend on the size */
        do_dfc(s);
        do_shapes(s);
        do_small_shapes(s);
    } else {
        // Reached by the classic set, which runs all the families. The calls fix the order of the
        // blocks in the output.
        do_edges(s);
        do_dfc(s);
        do_lines(s);
        do_polygons(s);
        do_shapes(s);
        do_pattern(s);
        do_blt(s);
        do_rgn(s);
        do_small_shapes(s);
        do_degenerate(s);
        do_focus(s);
        do_stretch(s);
        do_octagon(s);
    }
    // Reports the count of the last family, which no later start_family() call would do.
    start_family(NULL);
    fprintf(stderr, "total %d cases\n", nids);
    // The header comes first in the output although it is produced last; the case blocks have been
    // waiting in obuf.
    header(s);
    // Written by length: olen excludes the closing NUL, which must not reach the output.
    fwrite(obuf, 1, olen, out);
    fflush(out);
    return 0;
}
