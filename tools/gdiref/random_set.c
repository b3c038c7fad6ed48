// SPDX-License-Identifier: MIT
/* ------------------------------------------------------------------ */
/* the "random" set: a seeded random sample of every operation the op  */
/* grammar can express, at sizes and positions the fixed sets do not   */
/* use.  Included by gdiref.c.                        */

static unsigned rng_state = 1u;
// The generator cannot leave state 0, because every shift and xor of 0 gives 0, so the set
// functions turn a seed of 0 into 1. The cases are cut from one stream of numbers: adding,
// dropping or reordering a draw changes the cases that follow it for the same seed.
static unsigned rnd(void)            /* xorshift32 */
{
    // From state 1 the steps give 0x2001, then 0x2001 again (the right shift yields 0), then
    // 0x42021, which is both the result and the new state.
    unsigned x = rng_state;
    x ^= x << 13; x ^= x >> 17; x ^= x << 5;
    return rng_state = x;
}
// Both ends are included: rr_(4, 30) takes the remainder by 27 and adds 4. With hi below lo it
// returns lo and draws nothing, while hi equal to lo still uses up one number.
static int rr_(int lo, int hi) { return hi < lo ? lo : lo + (int)(rnd() % (unsigned)(hi - lo + 1)); }   /* lo..hi */
// Draws one number whatever pct is. The remainder runs from 0 to 99, so 0 is never true and 100 is
// always true.
static int chance(int pct) { return (int)(rnd() % 100u) < pct; }
/* small sizes more often: half 1..12, the rest lo..hi */
static int rsize(int lo, int hi) { return chance(50) ? rr_(lo, hi < 12 ? hi : 12) : rr_(lo, hi); }

// Colours are written 0xRRGGBB and go through HEX2CR before they reach GDI. The value 0x00FF00,
// which the begin() calls here pass, is not in the list, so rcol() cannot return it.
static const DWORD rpal[] = { 0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF, 0x808080, 0xD4D0C8, 0x0A246A,
                              0xFFFF00, 0x800000, 0x404040, 0x316AC5, 0xC0C0C0, 0x00FFFF, 0xFF00FF };
// Taken from the table, so rcol() follows when an entry is added. A new length changes the
// remainder in rr_ and with it the colours that a given seed produces.
#define NRPAL ((int)(sizeof rpal / sizeof rpal[0]))
static DWORD rcol(void) { return rpal[rr_(0, NRPAL - 1)]; }

/* The "modes" set also picks wide pens, ROP2 modes and hatched brushes; the
   other sets draw no extra random numbers, so their seeds give the same cases. */
static int rmodes;

// rrop2() indexes this with 0..15, so it must keep 16 entries. Value and name sit together so that
// the mode set on the DC and the mode written in the text cannot differ.
static const struct { int v; const char *name; } rop2s[] = {
    { R2_BLACK, "R2_BLACK" }, { R2_NOTMERGEPEN, "R2_NOTMERGEPEN" }, { R2_MASKNOTPEN, "R2_MASKNOTPEN" },
    { R2_NOTCOPYPEN, "R2_NOTCOPYPEN" }, { R2_MASKPENNOT, "R2_MASKPENNOT" }, { R2_NOT, "R2_NOT" },
    { R2_XORPEN, "R2_XORPEN" }, { R2_NOTMASKPEN, "R2_NOTMASKPEN" }, { R2_MASKPEN, "R2_MASKPEN" },
    { R2_NOTXORPEN, "R2_NOTXORPEN" }, { R2_NOP, "R2_NOP" }, { R2_MERGENOTPEN, "R2_MERGENOTPEN" },
    { R2_COPYPEN, "R2_COPYPEN" }, { R2_MERGEPENNOT, "R2_MERGEPENNOT" }, { R2_MERGEPEN, "R2_MERGEPEN" },
    { R2_WHITE, "R2_WHITE" },
};
// The order is that of the HS_ values 0..5. rbrush_apply() gives the same number to
// CreateHatchBrush and to this table, so a reordering would make the text name another hatch than
// the one drawn.
static const char *const hatch_names[] = { "HS_HORIZONTAL", "HS_VERTICAL", "HS_FDIAGONAL", "HS_BDIAGONAL",
                                           "HS_CROSS", "HS_DIAGCROSS" };

/* in the modes set, sometimes a ROP2 mode other than the default */
static void rrop2(HDC dc, int pct)
{
    int k;
    // rmodes is tested first, so outside the modes set the || stops before chance() and no number
    // is used up.
    if (!rmodes || !chance(pct))
        return;
    // The draw covers all 16 entries, R2_COPYPEN at index 12 included. That is the mode a new DC
    // starts with, and when it is picked it is still set and written out like the others.
    k = rr_(0, 15);
    SetROP2(dc, rop2s[k].v);
    cs("SetROP2(hdc, %s); ", rop2s[k].name);
    os(" rop2=%s", rop2s[k].name);
}

/* 0 solid 1 null 2 pattern 3 hatch (hs: HS_ index, bk/opaque: the DC's back colour and mode) */
struct rbrush { int kind; DWORD col, fg, bk; int ox, oy; BYTE bits[16]; int hs, opaque; };

// pnull and ppat are percentages, and the rest is solid. With 15 and 25, p of 0..14 gives a null
// brush, 15..39 a pattern and 40..99 a solid one. Their sum should not pass 100, or the pattern
// share is cut short.
static void rbrush_pick(struct rbrush *b, int pnull, int ppat)
{
    int k, p = rr_(0, 99);
    memset(b, 0, sizeof *b);
    b->kind = p < pnull ? 1 : p < pnull + ppat ? 2 : 0;
    // Hatches are taken out of the solid share, so the null and pattern percentages stay as the
    // caller asked. The order of the tests keeps the extra draws inside the modes set.
    if (rmodes && b->kind == 0 && chance(45)) {
        b->kind = 3;
        b->hs = rr_(0, 5);
        b->opaque = chance(50);
    }
    // From here on the fields are filled whatever the kind is, so the kind does not change how
    // these draws are made. Callers also read them directly: rand_fills() uses col for its own
    // solid brush.
    b->col = rcol();
    b->fg = rcol();
    // Repeats until the two colours differ, as a pattern with equal colours would look solid. The
    // number of draws therefore varies from brush to brush.
    do b->bk = rcol(); while (b->bk == b->fg);
    b->ox = rr_(0, 9);
    b->oy = rr_(0, 9);
    // Eight rows of two bytes, since CreateBitmap expects rows aligned to 16 bits. The first byte
    // holds the 8 pixels, the second is padding and stays 0. About half of the rows take a further
    // draw for random bits.
    for (k = 0; k < 8; k++) {
        switch (rr_(0, 3)) {
        // Even rows get 0xAA and odd rows 0x55, so neighbouring checker rows are shifted by one
        // pixel.
        case 0: b->bits[2 * k] = (k & 1) ? 0x55 : 0xAA; break;       /* checker */
        // One pixel a row, moving right: row 0 is 0x80, row 3 is 0x10, row 7 is 0x01.
        case 1: b->bits[2 * k] = (BYTE)(0x80 >> k); break;          /* diagonal */
        default: b->bits[2 * k] = (BYTE)rnd(); break;
        }
        b->bits[2 * k + 1] = 0;
    }
}

/* selects (sel = 1) or only creates the brush, writes its C and op text */
static HBRUSH rbrush_apply(HDC dc, const struct rbrush *b, int sel)
{
    // With sel = 0 the text for kinds 2 and 3 declares a variable called brush, which the caller's
    // own call text must then use. Kinds 0 and 1 write no C text in that case, so rand_fills()
    // comes here with kinds 2 and 3 and handles solid brushes itself.
    HBRUSH h;
    if (b->kind == 1) {
        // A stock object belongs to the system and needs no deletion, so unlike the created
        // brushes it does not go through own().
        h = GetStockObject(NULL_BRUSH);
        if (sel) { SelectObject(dc, h); cs("SelectObject(hdc, GetStockObject(NULL_BRUSH)); "); }
        op_colour("brush", NONE);
    } else if (b->kind == 2) {
        // Both the bitmap and the brush made from it are passed to own(). The bitmap has one bit a
        // pixel and carries no colours: GDI paints its 0 bits in the DC's text colour and its 1
        // bits in the background colour, which is why both are set next.
        h = own(CreatePatternBrush(own(CreateBitmap(8, 8, 1, 1, b->bits))));
        SetTextColor(dc, HEX2CR(b->fg));
        SetBkColor(dc, HEX2CR(b->bk));
        // GDI gives the origin to a brush when it is selected, so this has to come before the
        // SelectObject below, or before the fill call that takes the handle when sel is 0.
        SetBrushOrgEx(dc, b->ox, b->oy, NULL);
        if (sel) {
            SelectObject(dc, h);
            pattern_call(b->bits, b->fg, b->bk, b->ox, b->oy);
        } else {
            int k;
            cs("HBRUSH brush = CreatePatternBrush(CreateBitmap(8, 8, 1, 1, (BYTE[16]){");
            for (k = 0; k < 16; k++)
                cs("%s0x%02X", k ? "," : "", b->bits[k]);
            cs("})); SetTextColor(hdc, %s); SetBkColor(hdc, %s); SetBrushOrgEx(hdc, %d, %d, NULL); ",
               rgbstr(b->fg), rgbstr(b->bk), b->ox, b->oy);
        }
        op_pattern(b->bits);
        os(" text=%06lX bk=%06lX org=%d,%d", b->fg, b->bk, b->ox, b->oy);
    } else if (b->kind == 3) {
        h = own(CreateHatchBrush(b->hs, HEX2CR(b->col)));
        // The mode decides what happens between the hatch lines: OPAQUE fills the gaps with the
        // background colour, TRANSPARENT leaves the destination there.
        SetBkMode(dc, b->opaque ? OPAQUE : TRANSPARENT);
        SetBkColor(dc, HEX2CR(b->bk));
        SetBrushOrgEx(dc, b->ox, b->oy, NULL);
        if (sel) {
            SelectObject(dc, h);
            cs("SelectObject(hdc, CreateHatchBrush(%s, %s)); ", hatch_names[b->hs], rgbstr(b->col));
        } else
            cs("HBRUSH brush = CreateHatchBrush(%s, %s); ", hatch_names[b->hs], rgbstr(b->col));
        cs("SetBkMode(hdc, %s); SetBkColor(hdc, %s); SetBrushOrgEx(hdc, %d, %d, NULL); ",
           b->opaque ? "OPAQUE" : "TRANSPARENT", rgbstr(b->bk), b->ox, b->oy);
        os(" brush=hatch:%s:%06lX bkmode=%s bk=%06lX org=%d,%d", hatch_names[b->hs], b->col,
           b->opaque ? "OPAQUE" : "TRANSPARENT", b->bk, b->ox, b->oy);
    } else {
        h = own(CreateSolidBrush(HEX2CR(b->col)));
        if (sel) { SelectObject(dc, h); cs("SelectObject(hdc, CreateSolidBrush(%s)); ", rgbstr(b->col)); }
        op_colour("brush", b->col);
    }
    return h;
}

/* the pen; in the modes set sometimes a wide one (or width 0) and a ROP2 mode */
static void rpen_apply(HDC dc, DWORD pen)
{
    int width = 1;
    // Of the pens that get here in the modes set, 30 in 100 change width: 15 % of those get width
    // 0, the others 2..6. A null pen is excluded, as it has no width, and draws nothing here.
    if (rmodes && pen != NONE && chance(30))
        width = chance(15) ? 0 : rr_(2, 6);
    if (pen == NONE) {
        SelectObject(dc, GetStockObject(NULL_PEN));
        cs("SelectObject(hdc, GetStockObject(NULL_PEN)); ");
    } else {
        SelectObject(dc, own(CreatePen(PS_SOLID, width, HEX2CR(pen))));
        cs("SelectObject(hdc, CreatePen(PS_SOLID, %d, %s)); ", width, rgbstr(pen));
    }
    op_colour("pen", pen);
    // Width 1 is implied in the op text, so penwidth appears just for 0 and 2..6.
    if (width != 1)
        os(" penwidth=%d", width);
    // Also done for a null pen, since the ROP2 mode applies to the filled inside of a shape as
    // well as to its outline.
    rrop2(dc, 45);
}

/* presets a part of the canvas (so that raster operations meet two destination colours) */
static void rpreset(int w, int h, int pct)
{
    // Callers run this after begin(), because it writes straight into cbits with rows of cw
    // pixels. w and h must not be larger than the canvas.
    int x, y, l, t, r, b;
    DWORD col;
    if (!chance(pct))
        return;
    // r and b are excluded edges and are drawn from l + 1 and t + 1, so the area holds at least
    // one pixel. For w = 10 and l = 9, r can only be 10. l and t must be drawn first.
    l = rr_(0, w - 1); t = rr_(0, h - 1); r = rr_(l + 1, w); b = rr_(t + 1, h);
    col = rcol();
    for (y = t; y < b; y++)
        for (x = l; x < r; x++)
            cbits[y * cw + x] = col;
    GdiFlush();
    cs("/* pixels of {%d,%d,%d,%d} preset to %s */ ", l, t, r, b, rgbstr(col));
    os(" preset=%d,%d,%d,%d:%06lX", l, t, r, b, col);
}

static void rand_edges(int n)
{
    // edges[] holds the names and ev[] the values for the same index 0..7, so a change to one
    // needs the same change in the other.
    static const struct { const char *name; } edges[] = {
        { "BDR_RAISEDINNER" }, { "BDR_SUNKENOUTER" }, { "BDR_RAISEDOUTER" }, { "BDR_SUNKENINNER" },
        { "EDGE_RAISED" }, { "EDGE_SUNKEN" }, { "EDGE_ETCHED" }, { "EDGE_BUMP" },
    };
    static const UINT ev[] = { BDR_RAISEDINNER, BDR_SUNKENOUTER, BDR_RAISEDOUTER, BDR_SUNKENINNER,
                               EDGE_RAISED, EDGE_SUNKEN, EDGE_ETCHED, EDGE_BUMP };
    // BF_RECT stands three times so that the full frame comes up in 3 of 17 draws. The index goes
    // into the case id, so s0, s1 and s2 all mean BF_RECT, and inserting an entry renames the ids
    // after it.
    static const struct { UINT v; const char *name; } sides[] = {
        { BF_RECT, "BF_RECT" }, { BF_RECT, "BF_RECT" }, { BF_RECT, "BF_RECT" },
        { BF_LEFT, "BF_LEFT" }, { BF_TOP, "BF_TOP" }, { BF_RIGHT, "BF_RIGHT" }, { BF_BOTTOM, "BF_BOTTOM" },
        { BF_TOPLEFT, "BF_TOPLEFT" }, { BF_BOTTOMRIGHT, "BF_BOTTOMRIGHT" }, { BF_TOPRIGHT, "BF_TOPRIGHT" },
        { BF_BOTTOMLEFT, "BF_BOTTOMLEFT" }, { BF_LEFT | BF_RIGHT, "BF_LEFT|BF_RIGHT" },
        { BF_TOP | BF_BOTTOM, "BF_TOP|BF_BOTTOM" },
        { BF_DIAGONAL_ENDTOPRIGHT, "BF_DIAGONAL_ENDTOPRIGHT" }, { BF_DIAGONAL_ENDTOPLEFT, "BF_DIAGONAL_ENDTOPLEFT" },
        { BF_DIAGONAL_ENDBOTTOMLEFT, "BF_DIAGONAL_ENDBOTTOMLEFT" },
        { BF_DIAGONAL_ENDBOTTOMRIGHT, "BF_DIAGONAL_ENDBOTTOMRIGHT" },
    };
    static const struct { UINT v; const char *name, *id; } extra[] = {
        { BF_MIDDLE, "BF_MIDDLE", "middle" }, { BF_ADJUST, "BF_ADJUST", "adjust" }, { BF_FLAT, "BF_FLAT", "flat" },
        { BF_SOFT, "BF_SOFT", "soft" }, { BF_MONO, "BF_MONO", "mono" },
    };
    int i, k;
    start_family("DrawEdge");
    for (i = 0; i < n; i++) {
        int e = rr_(0, 7), s = rr_(0, (int)(sizeof sides / sizeof sides[0]) - 1);
        int thin = chance(15);
        // Thin boxes have sides of 0..3, so empty rectangles and ones with too little room for
        // both edge lines are included.
        int w = thin ? rr_(0, 3) : rsize(4, 30), h = thin ? rr_(0, 3) : rsize(4, 30);
        int x = rr_(1, 5), y = rr_(1, 5);
        UINT flags = sides[s].v;
        char fname[160], fid[96];
        RECT r, before;
        HDC dc;
        if (thin && chance(50)) w = rsize(4, 30);   /* thin in one direction only */
        r.left = x; r.top = y; r.right = x + w; r.bottom = y + h;
        // DrawEdge shrinks r when BF_ADJUST is set. The copy keeps the rectangle as it was, and
        // end() receives both.
        before = r;
        snprintf(fname, sizeof fname, "%s", sides[s].name);
        snprintf(fid, sizeof fid, "s%d", s);
        // The 5 is the length of extra[]. The first two flags, middle and adjust, are added in 35
        // % of cases and the other three in 20 %. The names are joined with strcat, so fname and
        // fid must have room for all five at once: at most 70 characters in fname now.
        for (k = 0; k < 5; k++)
            if (chance(k == 0 || k == 1 ? 35 : 20)) {
                flags |= extra[k].v;
                strcat(fname, "|");
                strcat(fname, extra[k].name);
                strcat(fid, "+");
                strcat(fid, extra[k].id);
            }
        dc = begin(r.right + rr_(3, 5), r.bottom + rr_(3, 5), 0x00FF00);
        cs_reset();
        cs("DrawEdge(hdc, ");
        // The rectangle is written to both texts before the call, because BF_ADJUST would
        // otherwise put the shrunken values into them.
        rectstr(&r);
        cs(", %s, %s)", edges[e].name, fname);
        os("DrawEdge");
        op_rect("rect", &r);
        os(" edge=%s flags=%s", edges[e].name, fname);
        DrawEdge(dc, &r, ev[e], flags);
        end(mkid("rnd-edge-%d-%s-%s-%dx%d", i, edges[e].name, fid, w, h), callbuf, &before, &r);
    }
}

static void rand_dfc(int n)
{
    // Type and kind are kept together because the DFCS_ kind values overlap between the types: a
    // kind only has its meaning next to its DFC_ type. The draw is even over the 15 rows, so
    // captions come up in 5 of 15 cases.
    static const struct { UINT type; const char *tname; UINT kind; const char *kname, *kid; } kinds[] = {
        { DFC_BUTTON, "DFC_BUTTON", DFCS_BUTTONCHECK, "DFCS_BUTTONCHECK", "check" },
        { DFC_BUTTON, "DFC_BUTTON", DFCS_BUTTONRADIO, "DFCS_BUTTONRADIO", "radio" },
        { DFC_BUTTON, "DFC_BUTTON", DFCS_BUTTON3STATE, "DFCS_BUTTON3STATE", "3state" },
        { DFC_BUTTON, "DFC_BUTTON", DFCS_BUTTONPUSH, "DFCS_BUTTONPUSH", "push" },
        { DFC_CAPTION, "DFC_CAPTION", DFCS_CAPTIONCLOSE, "DFCS_CAPTIONCLOSE", "close" },
        { DFC_CAPTION, "DFC_CAPTION", DFCS_CAPTIONMIN, "DFCS_CAPTIONMIN", "min" },
        { DFC_CAPTION, "DFC_CAPTION", DFCS_CAPTIONMAX, "DFCS_CAPTIONMAX", "max" },
        { DFC_CAPTION, "DFC_CAPTION", DFCS_CAPTIONRESTORE, "DFCS_CAPTIONRESTORE", "restore" },
        { DFC_CAPTION, "DFC_CAPTION", DFCS_CAPTIONHELP, "DFCS_CAPTIONHELP", "help" },
        { DFC_SCROLL, "DFC_SCROLL", DFCS_SCROLLUP, "DFCS_SCROLLUP", "up" },
        { DFC_SCROLL, "DFC_SCROLL", DFCS_SCROLLDOWN, "DFCS_SCROLLDOWN", "down" },
        { DFC_SCROLL, "DFC_SCROLL", DFCS_SCROLLLEFT, "DFCS_SCROLLLEFT", "left" },
        { DFC_SCROLL, "DFC_SCROLL", DFCS_SCROLLRIGHT, "DFCS_SCROLLRIGHT", "right" },
        { DFC_SCROLL, "DFC_SCROLL", DFCS_SCROLLCOMBOBOX, "DFCS_SCROLLCOMBOBOX", "combobox" },
        { DFC_SCROLL, "DFC_SCROLL", DFCS_SCROLLSIZEGRIP, "DFCS_SCROLLSIZEGRIP", "sizegrip" },
    };
    /* checked first, so that the id says "-checked" as the fixed sets do */
    static const struct { UINT v; const char *name, *id; int pct; } st[] = {
        { DFCS_CHECKED, "DFCS_CHECKED", "checked", 30 }, { DFCS_PUSHED, "DFCS_PUSHED", "pushed", 30 },
        { DFCS_INACTIVE, "DFCS_INACTIVE", "inactive", 25 }, { DFCS_FLAT, "DFCS_FLAT", "flat", 20 },
        { DFCS_MONO, "DFCS_MONO", "mono", 15 }, { DFCS_HOT, "DFCS_HOT", "hot", 10 },
        { DFCS_TRANSPARENT, "DFCS_TRANSPARENT", "transparent", 8 },
        { DFCS_ADJUSTRECT, "DFCS_ADJUSTRECT", "adjustrect", 8 },
    };
    int i, k;
    start_family("DrawFrameControl");
    for (i = 0; i < n; i++) {
        int kk = rr_(0, (int)(sizeof kinds / sizeof kinds[0]) - 1);
        // In 40 % of cases the box is square and h uses no size draw of its own. Otherwise h is
        // picked like w, and small sizes are preferred for both.
        int w = rsize(1, 40), h = chance(40) ? w : rsize(1, 40);
        int x = rr_(1, 4), y = rr_(1, 4);
        UINT state = kinds[kk].kind;
        char sname[200], sid[120];
        RECT r, before;
        HDC dc;
        r.left = x; r.top = y; r.right = x + w; r.bottom = y + h;
        before = r;
        snprintf(sname, sizeof sname, "%s", kinds[kk].kname);
        sid[0] = 0;
        // The 8 is the length of st[], and the states are independent, so combinations occur. With
        // all eight set, sid needs 60 of its 120 characters and sname at most 120 of its 200.
        // Longer names must still fit, as strcat does not check.
        for (k = 0; k < 8; k++)
            if (chance(st[k].pct)) {
                state |= st[k].v;
                strcat(sname, "|");
                strcat(sname, st[k].name);
                if (sid[0])
                    strcat(sid, "+");
                strcat(sid, st[k].id);
            }
        // No state was drawn, and the id still needs a word in that place.
        if (!sid[0])
            strcpy(sid, "plain");
        dc = begin(r.right + rr_(2, 4), r.bottom + rr_(2, 4), 0x00FF00);
        cs_reset();
        cs("DrawFrameControl(hdc, ");
        rectstr(&r);
        cs(", %s, %s)", kinds[kk].tname, sname);
        os("DrawFrameControl");
        op_rect("rect", &r);
        os(" type=%s state=%s", kinds[kk].tname, sname);
        DrawFrameControl(dc, &r, kinds[kk].type, state);
        end(mkid("dfc-%s-%s-%dx%d-rnd%d", kinds[kk].kid, sid, w, h, i), callbuf, &before, &r);
    }
}

// Both limits are included, and x is drawn before y. Nothing prevents equal points, so shapes
// built from these can have zero-length sides or cross themselves.
static void rpoints(POINT *p, int n, int lo, int hi)
{
    int k;
    for (k = 0; k < n; k++) {
        p[k].x = rr_(lo, hi);
        p[k].y = rr_(lo, hi);
    }
}

static void rand_lines(int nline, int npl, int npg)
{
    int i, k;
    start_family("Lines");
    for (i = 0; i < nline; i++) {
        int W = rr_(6, 34), H = rr_(6, 34), out = chance(15);
        // In 15 % of cases the start point may lie up to 6 pixels outside: for W = 20, x0 is then
        // in -6..25. The end point stays on the canvas, so such a line tests clipping at its
        // beginning.
        int x0 = out ? rr_(-6, W + 5) : rr_(0, W - 1), y0 = out ? rr_(-6, H + 5) : rr_(0, H - 1);
        int x1 = rr_(0, W - 1), y1 = rr_(0, H - 1);
        DWORD pen = chance(6) ? NONE : rcol();
        HDC dc;
        if (pen == 0x00FF00) pen = 0;
        dc = begin(W, H, 0x00FF00);
        cs_reset();
        os("LineTo");
        rpen_apply(dc, pen);
        os(" from=%d,%d to=%d,%d", x0, y0, x1, y1);
        MoveToEx(dc, x0, y0, NULL);
        // With a one-pixel pen GDI stops before the end point and does not paint it, so a line
        // whose two ends are equal leaves the canvas unchanged.
        LineTo(dc, x1, y1);
        cs("MoveToEx(hdc, %d, %d, NULL); LineTo(hdc, %d, %d)", x0, y0, x1, y1);
        end(mkid("rnd-line-%d", i), callbuf, NULL, NULL);
    }
    for (i = 0; i < npl; i++) {
        int n = rr_(2, 8), S = rr_(8, 30);
        POINT p[8];
        DWORD pen = rcol();
        HDC dc;
        // The low and the high limit are widened independently. For S = 20 the coordinates run
        // from 0 or -4 up to 19 or 23.
        rpoints(p, n, chance(15) ? -4 : 0, chance(15) ? S + 3 : S - 1);
        // Overwrites the last point, so n stays the same and one drawn point is lost. With n = 2
        // both points are then equal.
        if (chance(25)) p[n - 1] = p[0];       /* closed */
        dc = begin(S, S, 0x00FF00);
        cs_reset();
        os("Polyline");
        rpen_apply(dc, pen);
        op_points(p, n);
        Polyline(dc, p, n);
        cs("Polyline(hdc, (POINT[]){");
        for (k = 0; k < n; k++)
            cs("%s{%ld,%ld}", k ? "," : "", p[k].x, p[k].y);
        cs("}, %d)", n);
        end(mkid("rnd-polyline-%d", i), callbuf, NULL, NULL);
    }
    start_family("Polygon");
    for (i = 0; i < npg; i++) {
        int n = rr_(3, 8), S = rr_(6, 28);
        POINT p[8];
        DWORD pen = chance(20) ? NONE : rcol();
        struct rbrush b;
        HDC dc;
        if (chance(40)) {          /* small convex-ish shapes like the glyph polygons */
            // For S = 6 the upper limit 2 is below 3, so rr_ returns 3 without a draw. With r up
            // to 4 and a centre as low as 3, corners can reach -1.
            int cx = rr_(3, S - 4), cy = rr_(3, S - 4), r = rr_(1, 4);
            n = 3;
            // A triangle with a level base of 2r and its tip r below or above: cx = 5, cy = 5, r =
            // 2 gives (3,5), (7,5) and (5,7) or (5,3). n was set to 3 above, so the text and the
            // call use just these points.
            p[0].x = cx - r; p[0].y = cy; p[1].x = cx + r; p[1].y = cy; p[2].x = cx; p[2].y = cy + (chance(50) ? r : -r);
        } else
            rpoints(p, n, chance(10) ? -3 : 0, S - 1);
        rbrush_pick(&b, 15, 25);
        dc = begin(S, S, 0x00FF00);
        cs_reset();
        os("Polygon");
        rpen_apply(dc, pen);
        rbrush_apply(dc, &b, 1);
        op_points(p, n);
        Polygon(dc, p, n);
        cs("Polygon(hdc, (POINT[]){");
        for (k = 0; k < n; k++)
            cs("%s{%ld,%ld}", k ? "," : "", p[k].x, p[k].y);
        cs("}, %d)", n);
        end(mkid("rnd-polygon-%d-n%d", i, n), callbuf, NULL, NULL);
    }
}

static void rand_shapes(int n)
{
    int i;
    start_family("Shapes");
    for (i = 0; i < n; i++) {
        int kind = rr_(0, 2);     /* 0 Rectangle 1 Ellipse 2 RoundRect */
        // Sizes start at 0, so empty shapes occur too. In 35 % of cases the box is square, which
        // makes the ellipse a circle.
        int w = rsize(0, 30), h = chance(35) ? w : rsize(0, 30);
        int x = rr_(1, 4), y = rr_(1, 4), l = x, t = y, r = x + w, b = y + h;
        int cwid = 0, chgt = 0;
        DWORD pen = chance(15) ? NONE : rcol();
        struct rbrush br;
        HDC dc;
        static const char *names[] = { "Rectangle", "Ellipse", "RoundRect" };
        rbrush_pick(&br, 20, 25);
        // Swaps left and right alone. The canvas size and the case id are built from x, w and h,
        // so they do not depend on the swap.
        if (chance(8)) { int tmp = l; l = r; r = tmp; }      /* inverted */
        dc = begin(x + w + rr_(2, 4), y + h + rr_(2, 4), 0x00FF00);
        cs_reset();
        os("%s", names[kind]);
        rpen_apply(dc, pen);
        rbrush_apply(dc, &br, 1);
        os(" rect=%d,%d,%d,%d", l, t, r, b);
        if (kind == 0) {
            Rectangle(dc, l, t, r, b);
            cs("Rectangle(hdc, %d, %d, %d, %d)", l, t, r, b);
        } else if (kind == 1) {
            Ellipse(dc, l, t, r, b);
            cs("Ellipse(hdc, %d, %d, %d, %d)", l, t, r, b);
        } else {
            // Drawn for RoundRect alone, after pen and brush. The corner may be up to 4 larger
            // than the box, and 0 gives square corners; in about half of the cases it is as high
            // as it is wide.
            cwid = rr_(0, w + 4);
            chgt = chance(50) ? cwid : rr_(0, h + 4);
            RoundRect(dc, l, t, r, b, cwid, chgt);
            cs("RoundRect(hdc, %d, %d, %d, %d, %d, %d)", l, t, r, b, cwid, chgt);
            os(" corner=%d,%d", cwid, chgt);
        }
        // The last part of the id names one property, and a null pen goes first: a shape with a
        // null pen and a pattern brush is called nullpen.
        end(mkid("rnd-%s-%d-%dx%d-%s", kind == 0 ? "rectangle" : kind == 1 ? "ellipse" : "roundrect", i, w, h,
                 pen == NONE ? "nullpen" : br.kind == 1 ? "nullbrush" : br.kind == 2 ? "pattern"
                 : br.kind == 3 ? "hatch" : "solid"),
            callbuf, NULL, NULL);
    }
}

static void rand_fills(int n)
{
    int i;
    start_family("FillFrameRect");
    for (i = 0; i < n; i++) {
        int frame = chance(50);
        int w = rsize(0, 30), h = rsize(0, 30), x = rr_(0, 5), y = rr_(0, 5);
        RECT r = { x, y, x + w, y + h };
        struct rbrush b;
        HDC dc;
        // The two directions are swapped independently, so a rectangle can be inverted in one or
        // both. The canvas is sized from x + w and y + h, which the swaps leave alone.
        if (chance(10)) { LONG t = r.left; r.left = r.right; r.right = t; }
        if (chance(10)) { LONG t = r.top; r.top = r.bottom; r.bottom = t; }
        // The null share is 0, so the kind is solid, pattern or, in the modes set, hatch. The two
        // branches below rely on that.
        rbrush_pick(&b, 0, 45);
        dc = begin(x + w + rr_(2, 4), y + h + rr_(2, 4), 0x00FF00);
        cs_reset();
        os("%s", frame ? "FrameRect" : "FillRect");
        op_rect("rect", &r);
        rrop2(dc, 40);
        // These brushes take several statements to set up, so rbrush_apply() writes them as a
        // variable first and the call text names it. A solid brush is short enough to stand inside
        // the call.
        if (b.kind == 2 || b.kind == 3) {
            HBRUSH h_ = rbrush_apply(dc, &b, 0);
            if (frame) FrameRect(dc, &r, h_); else FillRect(dc, &r, h_);
            cs("%s(hdc, ", frame ? "FrameRect" : "FillRect");
            rectstr(&r);
            cs(", brush)");
        } else {
            HBRUSH h_ = own(CreateSolidBrush(HEX2CR(b.col)));
            if (frame) FrameRect(dc, &r, h_); else FillRect(dc, &r, h_);
            op_colour("brush", b.col);
            cs("%s(hdc, ", frame ? "FrameRect" : "FillRect");
            rectstr(&r);
            cs(", CreateSolidBrush(%s))", rgbstr(b.col));
        }
        end(mkid("rnd-%s-%d-%dx%d%s", frame ? "framerect" : "fillrect", i, w, h,
                 b.kind == 2 ? "-pattern" : b.kind == 3 ? "-hatch" : ""),
            callbuf, NULL, NULL);
    }
}

static void rand_rgn(int n)
{
    int i;
    start_family("Regions");
    for (i = 0; i < n; i++) {
        int frame = chance(50), round = chance(70);
        int w = rsize(1, 26), h = rsize(1, 26), x = rr_(0, 4), y = rr_(0, 4);
        // Corner and frame sizes are drawn even when a plain rectangle or a fill makes no use of
        // them, so those two choices do not alter how many numbers a case uses.
        int cwid = rr_(1, w + 3), chgt = chance(50) ? cwid : rr_(1, h + 3), fw = rr_(1, 3), fh = rr_(1, 3);
        DWORD col = rcol();
        HRGN rg;
        HBRUSH br;
        HDC dc = begin(x + w + rr_(2, 4), y + h + rr_(2, 4), 0x00FF00);
        // GDI leaves the right and bottom edges out of a rectangular region, so x + w and y + h
        // give one that is w by h pixels.
        rg = own(round ? CreateRoundRectRgn(x, y, x + w, y + h, cwid, chgt) : CreateRectRgn(x, y, x + w, y + h));
        br = own(CreateSolidBrush(HEX2CR(col)));
        cs_reset();
        if (round)
            cs("HRGN rgn = CreateRoundRectRgn(%d, %d, %d, %d, %d, %d); ", x, y, x + w, y + h, cwid, chgt);
        else
            cs("HRGN rgn = CreateRectRgn(%d, %d, %d, %d); ", x, y, x + w, y + h);
        os("%s rgn=%s rect=%d,%d,%d,%d", frame ? "FrameRgn" : "FillRgn", round ? "roundrect" : "rect", x, y, x + w, y + h);
        rrop2(dc, 40);
        if (round)
            os(" corner=%d,%d", cwid, chgt);
        os(" brush=%06lX", col);
        if (frame) {
            os(" frame=%d,%d", fw, fh);
            FrameRgn(dc, rg, br, fw, fh);
            cs("FrameRgn(hdc, rgn, CreateSolidBrush(%s), %d, %d)", rgbstr(col), fw, fh);
        } else {
            FillRgn(dc, rg, br);
            cs("FillRgn(hdc, rgn, CreateSolidBrush(%s))", rgbstr(col));
        }
        end(mkid("rnd-%s-%s-%d-%dx%d", frame ? "framergn" : "fillrgn", round ? "round" : "rect", i, w, h), callbuf,
            NULL, NULL);
    }
}

// The result for other codes sits in one static buffer and holds until the next call, so a single
// cs() call must not use two of them. That is enough here, where the text is formatted at once.
static const char *rop_c(DWORD rop)
{
    static char b[32];
    switch (rop) {
    case 0x00CC0020: return "SRCCOPY";
    case 0x00E20746: return "0x00E20746";
    }
    snprintf(b, sizeof b, "0x%08lX", rop);
    return b;
}

static void rand_blt(int n)
{
    /* SRCCOPY DSPDxax PSDPxax PATCOPY PATINVERT DSTINVERT SRCAND SRCPAINT SRCINVERT NOTSRCCOPY
       MERGECOPY MERGEPAINT SRCERASE NOTSRCERASE BLACKNESS WHITENESS PATPAINT */
    static const DWORD rops[] = { 0x00CC0020, 0x00E20746, 0x00B8074A, 0x00F00021, 0x005A0049, 0x00550009,
                                  0x008800C6, 0x00EE0086, 0x00660046, 0x00330008, 0x00C000CA, 0x00BB0226,
                                  0x00440328, 0x001100A6, 0x00000042, 0x00FF0062, 0x00FB0A09 };
    int i, k;
    start_family("BitBlt");
    for (i = 0; i < n; i++) {
        int rgbsrc = chance(30);
        int sw = rr_(1, 20), sh = rr_(1, 20);
        // The copied part is chosen inside the source: for sw = 20 and w = 15, sx is in 0..5, so
        // sx + w never passes sw.
        int w = rr_(1, sw), h = rr_(1, sh), sx = rr_(0, sw - w), sy = rr_(0, sh - h);
        int X = rr_(0, 4), Y = rr_(0, 4), W = X + w + rr_(1, 4), H = Y + h + rr_(1, 4);
        // A table entry is a full code, such as 0x00B8074A. The other 15 % have just the index in
        // bits 16..23, such as 0x00B80000, with a low word of 0. The case id shows the index
        // alone, so both would end in ropB8.
        DWORD rop = chance(85) ? rops[rr_(0, (int)(sizeof rops / sizeof rops[0]) - 1)]
                               : ((DWORD)rr_(0, 255) << 16);     /* other ternary ops, index only */
        DWORD fg = rcol(), bk = rcol();
        struct rbrush b;
        HDC dc, src;
        HBITMAP bm;
        HGDIOBJ old;
        BYTE mono[2 * 4 * 20];
        DWORD cols[400];
        // Bytes in a one-bit row, rounded up to 16 bits as CreateBitmap needs: 16 pixels take 2
        // bytes and 17 take 4. At most 4 bytes by 20 rows are used, which fits in mono[].
        int stride = ((sw + 15) / 16) * 2;
        rbrush_pick(&b, 0, 40);
        dc = begin(W, H, 0x00FF00);
        cs_reset();
        os("BitBlt dest=%d,%d,%d,%d", X, Y, w, h);
        rpreset(W, H, 70);
        src = CreateCompatibleDC(dc);
        if (rgbsrc) {
            BITMAPINFO bi;
            BYTE *bits;
            int x, y;
            memset(&bi, 0, sizeof bi);
            bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bi.bmiHeader.biWidth = sw;
            // A negative height makes the bitmap top-down, so row 0 in memory is the top row. The
            // fill loop and the colour list in the text both count on this order.
            bi.bmiHeader.biHeight = -sh;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 24;
            bi.bmiHeader.biCompression = BI_RGB;
            bm = own(CreateDIBSection(src, &bi, DIB_RGB_COLORS, (void **)&bits, NULL, 0));
            for (y = 0; y < sh; y++)
                for (x = 0; x < sw; x++) {
                    DWORD c = cols[y * sw + x] = rcol();
                    // Rows of a 24-bit DIB are padded to 4 bytes: 5 pixels are 15 bytes and take
                    // 16. Without the rounding, rows after the first would be shifted for most
                    // widths.
                    BYTE *px = bits + y * (((sw * 3) + 3) & ~3) + 3 * x;
                    // A 24-bit DIB stores blue, green, red, so the low byte of 0xRRGGBB comes
                    // first.
                    px[0] = c & 255; px[1] = (c >> 8) & 255; px[2] = (c >> 16) & 255;
                }
            cs("HDC src = CreateCompatibleDC(hdc); void *bits; SelectObject(src, CreateDIBSection(src, "
               "&(BITMAPINFO){{sizeof(BITMAPINFOHEADER), %d, %d, 1, 24, BI_RGB}}, DIB_RGB_COLORS, &bits, NULL, 0)); "
               "/* one colour a pixel, left to right, top row first: ", sw, -sh);
            for (k = 0; k < sw * sh; k++)
                cs("%s%s", k ? ", " : "", rgbstr(cols[k]));
            cs(" */ ");
            os(" src=rgb:%dx%d:", sw, sh);
            for (k = 0; k < sw * sh; k++)
                os("%s%06lX", k ? ";" : "", cols[k]);
        } else {
            for (k = 0; k < stride * sh; k++)
                mono[k] = (BYTE)rnd();
            bm = own(CreateBitmap(sw, sh, 1, 1, mono));
            cs("HDC src = CreateCompatibleDC(hdc); SelectObject(src, CreateBitmap(%d, %d, 1, 1, (BYTE[%d]){", sw, sh,
               stride * sh);
            for (k = 0; k < stride * sh; k++)
                cs("%s0x%02X", k ? "," : "", mono[k]);
            cs("})); ");
            os(" src=mono:%dx%d:", sw, sh);
            for (k = 0; k < stride * sh; k++)
                os("%02X", mono[k]);
        }
        // The previous bitmap is kept so that it can be selected back before the DC is deleted.
        // GDI will not delete a bitmap that is still selected into a DC.
        old = SelectObject(src, bm);
        os(" srcpos=%d,%d rop=%08lX", sx, sy, rop);
        rbrush_apply(dc, &b, 1);   /* pattern brushes set text/bk/org: mono sources use the last ones set */
        // A pattern brush keeps the colours it has just set, since they also colour its own bits.
        // For the other kinds fg and bk are set here, as a mono source needs them: GDI turns its 0
        // bits into the text colour and its 1 bits into the background colour.
        if (b.kind != 2) {
            SetTextColor(dc, HEX2CR(fg));
            SetBkColor(dc, HEX2CR(bk));
            cs("SetTextColor(hdc, %s); SetBkColor(hdc, %s); ", rgbstr(fg), rgbstr(bk));
            os(" text=%06lX bk=%06lX", fg, bk);
        }
        BitBlt(dc, X, Y, w, h, src, sx, sy, rop);
        cs("BitBlt(hdc, %d, %d, %d, %d, src, %d, %d, %s)", X, Y, w, h, sx, sy, rop_c(rop));
        SelectObject(src, old);
        DeleteDC(src);
        end(mkid("rnd-bitblt-%d-%s-rop%02lX", i, rgbsrc ? "rgb" : "mono", (rop >> 16) & 255), callbuf, NULL, NULL);
    }
}

static void rand_stretch(int n)
{
    static const int modes[] = { COLORONCOLOR, BLACKONWHITE, WHITEONBLACK };
    int i, k;
    start_family("StretchBlt");
    for (i = 0; i < n; i++) {
        int sw = rr_(1, 6), sh = rr_(1, 6);
        int dw = rr_(1, 16), dh = rr_(1, 16);
        int X = rr_(0, 3), Y = rr_(0, 3);
        int mirror = chance(10);
        // COLORONCOLOR in 60 % of cases; the other two modes share the rest evenly.
        int mode = modes[chance(60) ? 0 : rr_(1, 2)];
        DWORD cols[36];
        BITMAPINFO bi;
        BYTE *bits;
        HDC dc, src;
        HBITMAP bm;
        HGDIOBJ old;
        // GDI mirrors when the destination width is negative, and the start then moves to the
        // right edge: X = 2 and dw = 5 become DX = 7 and DW = -5. The same pixels are covered, so
        // the canvas size holds for both.
        int x, y, DX = mirror ? X + dw : X, DW = mirror ? -dw : dw;
        dc = begin(X + dw + rr_(1, 3), Y + dh + rr_(1, 3), 0x00FF00);
        src = CreateCompatibleDC(dc);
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
                // The index runs to 15, so stretch_cols must have at least 16 entries. cols[]
                // keeps the colours for the text and is sized for the largest source, 6 by 6.
                DWORD c = cols[y * sw + x] = stretch_cols[rr_(0, 15)];
                BYTE *px = bits + y * (((sw * 3) + 3) & ~3) + 3 * x;
                px[0] = c & 255; px[1] = (c >> 8) & 255; px[2] = (c >> 16) & 255;
            }
        old = SelectObject(src, bm);
        // BLACKONWHITE is the mode a new DC starts with, so no call is made for it. The text below
        // tests the same condition three times to leave the call out as well; the tests must stay
        // alike.
        if (mode != BLACKONWHITE)
            SetStretchBltMode(dc, mode);
        StretchBlt(dc, DX, Y, DW, dh, src, 0, 0, sw, sh, SRCCOPY);
        cs_reset();
        cs("HDC src = CreateCompatibleDC(hdc); void *bits; SelectObject(src, CreateDIBSection(src, "
           "&(BITMAPINFO){{sizeof(BITMAPINFOHEADER), %d, %d, 1, 24, BI_RGB}}, DIB_RGB_COLORS, &bits, NULL, 0)); "
           "/* one colour a pixel, left to right, top row first: ", sw, -sh);
        for (k = 0; k < sw * sh; k++)
            cs("%s%s", k ? ", " : "", rgbstr(cols[k]));
        cs(" */ %s%s%sStretchBlt(hdc, %d, %d, %d, %d, src, 0, 0, %d, %d, SRCCOPY)",
           mode != BLACKONWHITE ? "SetStretchBltMode(hdc, " : "", mode != BLACKONWHITE ? stretch_mode_name(mode) : "",
           mode != BLACKONWHITE ? "); " : "", DX, Y, DW, dh, sw, sh);
        os("StretchBlt dest=%d,%d,%d,%d src=rgb:%dx%d:", DX, Y, DW, dh, sw, sh);
        for (k = 0; k < sw * sh; k++)
            os("%s%06lX", k ? ";" : "", cols[k]);
        // The mode is read back from the DC, so the op text gives the one in force even when no
        // call was made.
        os(" srcpos=0,0 srcsize=%d,%d rop=00CC0020 stretchmode=%s", sw, sh, stretch_mode_name(GetStretchBltMode(dc)));
        SelectObject(src, old);
        DeleteDC(src);
        end(mkid("rnd-stretchblt-%d-%dx%d-to-%dx%d%s-%s", i, sw, sh, dw, dh, mirror ? "-mirrored" : "",
                 stretch_mode_name(mode)), callbuf, NULL, NULL);
    }
}

static void rand_pixels_focus(int npix, int nfocus)
{
    int i, k;
    start_family("SetPixelV");
    for (i = 0; i < npix; i++) {
        int S = rr_(4, 16), n = rr_(1, 20);
        POINT p[20];
        DWORD col = rcol();
        HDC dc = begin(S, S, 0x00FF00);
        // Points may lie up to 2 pixels outside on each side, where SetPixelV paints nothing, and
        // the same point may come twice. n is at most 20, the size of p[].
        rpoints(p, n, -2, S + 1);
        for (k = 0; k < n; k++)
            SetPixelV(dc, p[k].x, p[k].y, HEX2CR(col));
        cs_reset();
        cs("POINT p[%d] = {", n);
        for (k = 0; k < n; k++)
            cs("%s{%ld,%ld}", k ? "," : "", p[k].x, p[k].y);
        cs("}; for (int i = 0; i < %d; i++) SetPixelV(hdc, p[i].x, p[i].y, %s)", n, rgbstr(col));
        os("SetPixelV color=%06lX", col);
        op_points(p, n);
        end(mkid("rnd-setpixelv-%d", i), callbuf, NULL, NULL);
    }
    start_family("FocusRect");
    for (i = 0; i < nfocus; i++) {
        int w = rsize(1, 30), h = rsize(1, 30), x = rr_(0, 4), y = rr_(0, 4);
        RECT r = { x, y, x + w, y + h };
        HDC dc = begin(x + w + rr_(1, 3), y + h + rr_(1, 3), 0x00FF00);
        cs_reset();
        os("DrawFocusRect");
        op_rect("rect", &r);
        // DrawFocusRect inverts what is already there by XOR, so the result depends on the
        // destination colours, and a second colour under the frame makes a difference. The whole
        // canvas, cw by ch, is open to the preset.
        rpreset(cw, ch, 60);
        DrawFocusRect(dc, &r);
        cs("DrawFocusRect(hdc, ");
        rectstr(&r);
        cs(")");
        end(mkid("focusrect-rnd%d-%dx%d", i, w, h), callbuf, NULL, NULL);
    }
}


/* the "stretch" set: every 1-D StretchBlt from 1..9 source pixels onto 1..9
   destination pixels, rows and columns, mirrored or not, in each stretch mode
   (source colours drawn from stretch_cols with the seed-1 generator) */
static void scan_stretch(void)
{
    static const int modes[] = { COLORONCOLOR, BLACKONWHITE, WHITEONBLACK };
    // n numbers the cases through all loops, 3 * 2 * 2 * 9 * 9 = 972 of them, so the ids run from
    // 0 to 971. The generator is not seeded here: the colours follow from the state it has on
    // entry, which is 1 as long as nothing has drawn from it.
    int S, D, m, vert, mir, k, n = 0;
    start_family("StretchBlt");
    for (m = 0; m < 3; m++)
    for (vert = 0; vert < 2; vert++)
    for (mir = 0; mir < 2; mir++)
    for (S = 1; S <= 9; S++)
    for (D = 1; D <= 9; D++) {
        // One side is fixed at 1 and the other takes S or D, so the same loops serve rows and
        // columns.
        int sw = vert ? 1 : S, sh = vert ? S : 1, dw = vert ? 1 : D, dh = vert ? D : 1;
        int X = 2, Y = 2, mode = modes[m];
        DWORD cols[16];
        BITMAPINFO bi; BYTE *bits; HDC dc, src; HBITMAP bm; HGDIOBJ old; int x, y;
        // Only the direction being scanned is mirrored. With D = 4 a mirrored row gets DX = 6 and
        // DW = -4, while DY and DH stay 2 and 1.
        int DX = (mir && !vert) ? X + dw : X, DW = (mir && !vert) ? -dw : dw;
        int DY = (mir && vert) ? Y + dh : Y, DH = (mir && vert) ? -dh : dh;
        dc = begin(X + dw + 2, Y + dh + 2, 0x00FF00);
        src = CreateCompatibleDC(dc);
        memset(&bi, 0, sizeof bi);
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = sw; bi.bmiHeader.biHeight = -sh; bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24; bi.bmiHeader.biCompression = BI_RGB;
        bm = own(CreateDIBSection(src, &bi, DIB_RGB_COLORS, (void **)&bits, NULL, 0));
        for (y = 0; y < sh; y++)
            for (x = 0; x < sw; x++) {
                DWORD c = cols[y * sw + x] = stretch_cols[(rnd() % 16)];
                BYTE *px = bits + y * (((sw * 3) + 3) & ~3) + 3 * x;
                px[0] = c & 255; px[1] = (c >> 8) & 255; px[2] = (c >> 16) & 255;
            }
        old = SelectObject(src, bm);
        if (mode != BLACKONWHITE)
            SetStretchBltMode(dc, mode);
        StretchBlt(dc, DX, DY, DW, DH, src, 0, 0, sw, sh, SRCCOPY);
        cs_reset();
        cs("HDC src = CreateCompatibleDC(hdc); void *bits; SelectObject(src, CreateDIBSection(src, "
           "&(BITMAPINFO){{sizeof(BITMAPINFOHEADER), %d, %d, 1, 24, BI_RGB}}, DIB_RGB_COLORS, &bits, NULL, 0)); "
           "/* one colour a pixel, left to right, top row first: ", sw, -sh);
        for (k = 0; k < sw * sh; k++)
            cs("%s%s", k ? ", " : "", rgbstr(cols[k]));
        cs(" */ %s%s%sStretchBlt(hdc, %d, %d, %d, %d, src, 0, 0, %d, %d, SRCCOPY)",
           mode != BLACKONWHITE ? "SetStretchBltMode(hdc, " : "", mode != BLACKONWHITE ? stretch_mode_name(mode) : "",
           mode != BLACKONWHITE ? "); " : "", DX, DY, DW, DH, sw, sh);
        os("StretchBlt dest=%d,%d,%d,%d src=rgb:%dx%d:", DX, DY, DW, DH, sw, sh);
        for (k = 0; k < sw * sh; k++) os("%s%06lX", k ? ";" : "", cols[k]);
        os(" srcpos=0,0 srcsize=%d,%d rop=00CC0020 stretchmode=%s", sw, sh, stretch_mode_name(GetStretchBltMode(dc)));
        SelectObject(src, old); DeleteDC(src);
        // The number follows from the loop nesting, m * 324 + vert * 162 + mir * 81 + (S - 1) * 9
        // + (D - 1). COLORONCOLOR is m = 0; for m = 1, a mirrored row, S = 2 and D = 3 it is 416.
        // Reordering the loops gives the ids other cases.
        end(mkid("scan-stretch-%d", n++), callbuf, NULL, NULL);
    }
}
/* the "glyphs" set: the scroll arrows and the combo box arrow on square boxes
   of every side from 1 to 48 pixels, plain and pushed, then on seeded
   non-square boxes (the arrow size rules); the "grips" set: the same for the
   size grip, sides 1 to 96 */
static void glyph_one(UINT kind, const char *kname, const char *kid, UINT st, const char *sname, const char *sid,
                      int w, int h, const char *tag)
{
    // The box has a margin of 2 pixels on each side, matching the w + 4 by h + 4 canvas, so pixels
    // painted just outside it are visible too.
    RECT r = { 2, 2, 2 + w, 2 + h }, before = r;
    HDC dc = begin(w + 4, h + 4, 0x00FF00);
    cs_reset();
    cs("DrawFrameControl(hdc, ");
    rectstr(&r);
    // The bar is written when st is not 0, so sname must be empty exactly when st is 0.
    cs(", DFC_SCROLL, %s%s%s)", kname, st ? "|" : "", sname);
    os("DrawFrameControl");
    op_rect("rect", &r);
    os(" type=DFC_SCROLL state=%s%s%s", kname, st ? "|" : "", sname);
    DrawFrameControl(dc, &r, DFC_SCROLL, kind | st);
    end(mkid("dfc-%s-%s-%dx%d-%s", kid, sid, w, h, tag), callbuf, &before, &r);
}

static void do_glyphs(unsigned seed, int grips)
{
    static const struct { UINT v; const char *name, *id; } kinds[] = {
        { DFCS_SCROLLUP, "DFCS_SCROLLUP", "up" }, { DFCS_SCROLLDOWN, "DFCS_SCROLLDOWN", "down" },
        { DFCS_SCROLLLEFT, "DFCS_SCROLLLEFT", "left" }, { DFCS_SCROLLRIGHT, "DFCS_SCROLLRIGHT", "right" },
        { DFCS_SCROLLCOMBOBOX, "DFCS_SCROLLCOMBOBOX", "combobox" },
        { DFCS_SCROLLSIZEGRIP, "DFCS_SCROLLSIZEGRIP", "sizegrip" },
    };
    // The set is chosen by position: entries 0..4 are the arrows and entry 5 is the size grip. A
    // new arrow has to go before the grip, and these limits then change with it.
    const int k0 = grips ? 5 : 0, k1 = grips ? 5 : 4, nmax = grips ? 96 : 48;
    int k, n, p, i;
    rng_state = seed ? seed : 1;
    start_family("DrawFrameControl");
    // No random numbers are used in these loops: 5 * 2 * 48 = 480 squares for the arrows, or 2 *
    // 96 = 192 for the grip.
    for (k = k0; k <= k1; k++)
        for (p = 0; p < 2; p++)
            for (n = 1; n <= nmax; n++)
                glyph_one(kinds[k].v, kinds[k].name, kinds[k].id, p ? DFCS_PUSHED : 0, p ? "DFCS_PUSHED" : "",
                          p ? "pushed" : "plain", n, n, "sq");
    for (i = 0; i < 240; i++) {
        int w = rr_(1, 44), h = rr_(1, 44);
        char tag[16];
        // Drawn even for the grip, where the range is 5..5 and the result is fixed. Three numbers
        // go into each case either way, so one seed gives the same box sizes in both sets.
        k = rr_(k0, k1);
        snprintf(tag, sizeof tag, "g%d", i);
        glyph_one(kinds[k].v, kinds[k].name, kinds[k].id, 0, "", "plain", w, h, tag);
    }
}

/* the "modes" set: lines, shapes, fills and regions as in the random set, with
   wide pens, ROP2 modes and hatched brushes mixed in, plus a few of every other
   operation (rmodes draws the extra choices) */
static void do_modes(unsigned seed)
{
    rng_state = seed ? seed : 1;
    // Must be set before the calls below, as rbrush_pick(), rpen_apply() and rrop2() look at it
    // while the cases are drawn.
    rmodes = 1;
    rand_lines(70, 45, 60);
    rand_shapes(160);
    rand_fills(50);
    rand_rgn(30);
    // Cleared before rand_blt(), which also uses rbrush_pick() and would otherwise get hatched
    // brushes, and so that a later do_random() does not make the extra draws.
    rmodes = 0;
    rand_edges(15);
    rand_blt(10);
}

static void do_random(unsigned seed)
{
    // The calls below share one stream, 808 cases in all. Changing a count or the order of the
    // calls alters the cases of those that come later. rmodes has to be 0 here, as it is at
    // program start and after do_modes().
    rng_state = seed ? seed : 1;
    rand_edges(150);
    rand_dfc(220);
    rand_lines(40, 25, 45);
    rand_shapes(130);
    rand_fills(40);
    rand_rgn(30);
    rand_blt(70);
    rand_stretch(40);
    rand_pixels_focus(8, 10);
}
