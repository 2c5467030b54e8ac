#pragma once
// The small HTML of the program's hints and status texts, turned into the
// rich text that Qt's labels and tool tips show:
//   <IMG src="idx:N">   picture N of the program's image list
//                       (image1/idx_N.png in the program folder)
//   <IND x="N">         the text goes on at N pixels from the line's start
//   <BR>, <HR>          line break, rule
//   <FONT face="Wingdings">  the tick (0xFC) and the cross (0xFB) of that
//                       symbol font, written as the Unicode signs
//   <FONT color=...>, <B>, <I>, <U>  kept as they are.
// A hint ends before its first NUL character.

#include <QString>

// `imageFolder`: the folder of the pictures, with a trailing "/".
QString HtmlHintToRichText(const QString& Hint, const QString& ImageFolder);
// The file of picture N in the folder.
QString HtmlHintImageFile(const QString& ImageFolder, int Index);
// True when the text uses one of the program's own tags (IMG idx, IND) or
// the symbol font.
bool IstHtmlHint(const QString& Text);
// The value of attribute Name in the tag (quoted or bare, the name in any
// case); empty when the tag has none.
QString HtmlAttribute(const QString& Tag, const QString& Name);
