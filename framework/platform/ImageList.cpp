// Image lists: being written.
#include "framework/platform/ImageList.h"
namespace zvx {
TImageList::TImageList(int width, int height) : width_(width), height_(height) {}
int TImageList::AddMasked(const Bitmap&, COLORREF) { return -1; }
int TImageList::Add(const Bitmap&, const std::vector<bool>&) { return -1; }
void TImageList::Draw(Canvas&, int, int, int, bool) const {}
bool TImageList::GetBitmap(int, Bitmap&) const { return false; }
bool TImageList::IsTransparent(int, int, int) const { return true; }
std::unique_ptr<TImageList> ImageList_LoadBitmap(const std::string&, int, int, COLORREF) { return nullptr; }
Bitmap LoadBitmapResource(const std::string&) { return Bitmap(); }
}  // namespace zvx
