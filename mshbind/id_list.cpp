/*
 * Writes the objects' IDs as a C array, one row for each object in the order of the GMF file's
 * objects.
 */
#include "mshbind/id_list.h"

#include "mshbind/identity.h"
#include "platform/dos/text.h"
#include "platform/dos/time_stamp.h"

namespace mshbind {

using namespace toollib;

// Both directory and extension are dropped: "out/game.gmf" gives "game.h".
std::string idListName(std::string_view outputName) { return pathBaseNoExt(outputName) + ".h"; }

void writeIdList(Context& context, std::string_view outputName,
                 std::span<const ObjectRecord> objects) {
  FilePtr file = fileOpen(context, idListName(outputName), OpenMode::writeText);
  if (context.verboseMode) {
    context.verboseStream.print("\n   ID file     : \"%s\" is created.\n", file->name());
  }

  dos::Output& out = file->out();
  out.print("/*\n *\tGMF ID List for \"%s\"\n *\n", dos::cCommentText(outputName));
  out.print(" *\t\t Created by mshbind(%s) at %s\n *\n", shortVersion, dos::timeStamp());
  // The banner ends in a line break of its own, so the closing mark lands on the next line.
  out.print(" *\t%s */\n\n", banner);
  out.print("int %s[] = {\n", dos::cIdentifier(pathBaseNoExt(outputName) + "_list"));
  // An object without an ID keeps its row, so that row numbers still match object numbers.
  for (const ObjectRecord& object : objects) {
    out.print("\t%d,\t/* %s%s */\n", object.id, object.name, object.id == noId ? " has no ID" : "");
  }
  out.write("};\n");
  fileClose(std::move(file));
}

}  // namespace mshbind
