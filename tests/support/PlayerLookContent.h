#pragma once
// The shipped look on the systems' test content: the "body/C00" and portrait templates, and the faces'
// procedural art (eyes E_0i, mouths M_0i in every colour) for the content's faces, without fix vectors.
namespace testsupport {

struct SystemsContent;

void UseShippedLook(SystemsContent& content);

}  // namespace testsupport
