-- Categories and tags of shared items.
--
-- A goal's links name categories and tags of whoever made them; a partner
-- who read the links but not the categories saw empty chips. Now everyone
-- who reads an item reads the categories and tags linked to it (a habit's
-- own category too). Editors of a shared goal link and unlink categories and
-- tags as they write its steps, naming only ones they may read; a category
-- or tag itself stays its owner's to change or delete.

-- The categories or tags linked to the items the caller owns or shares.
CREATE FUNCTION private.linked_ids(kind text) RETURNS SETOF uuid
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    CASE kind
    WHEN 'category' THEN
        RETURN QUERY SELECT category_id FROM public.goal_categories
            WHERE goal_id IN (SELECT private.owned_ids('goal') UNION ALL SELECT private.shared_ids('goal'));
        RETURN QUERY SELECT category_id FROM public.habits
            WHERE category_id IS NOT NULL AND id IN (SELECT private.shared_ids('habit'));
    WHEN 'tag' THEN
        RETURN QUERY SELECT tag_id FROM public.goal_tags
            WHERE goal_id IN (SELECT private.owned_ids('goal') UNION ALL SELECT private.shared_ids('goal'));
    END CASE;
END
$$;

REVOKE ALL ON FUNCTION private.linked_ids(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.linked_ids(text) TO authenticated, service_role;

CREATE POLICY linked_reads ON public.categories FOR SELECT TO authenticated
    USING (id IN (SELECT private.linked_ids('category')));
CREATE POLICY linked_reads ON public.tags FOR SELECT TO authenticated
    USING (id IN (SELECT private.linked_ids('tag')));

-- An editor's link names a category or tag the editor owns or already reads
-- through the goals it shares, never one found by guessing its id.
DO $$
DECLARE
    links record;
    editors constant text := 'goal_id IN (SELECT private.edited_ids(''goal''))';
    target text;
BEGIN
    FOR links IN SELECT * FROM (VALUES ('goal_categories', 'category_id', 'category'),
                                       ('goal_tags', 'tag_id', 'tag')) AS l(tbl, col, kind)
    LOOP
        target := format('%1$I IN (SELECT private.owned_ids(%2$L) UNION ALL SELECT private.linked_ids(%2$L))',
            links.col, links.kind);
        EXECUTE format('CREATE POLICY editor_inserts ON public.%I FOR INSERT TO authenticated '
                       'WITH CHECK (%s AND %s)', links.tbl, editors, target);
        EXECUTE format('CREATE POLICY editor_updates ON public.%I FOR UPDATE TO authenticated '
                       'USING (%s) WITH CHECK (%s AND %s)', links.tbl, editors, editors, target);
        EXECUTE format('CREATE POLICY editor_deletes ON public.%I FOR DELETE TO authenticated USING (%s)',
            links.tbl, editors);
    END LOOP;
END
$$;
