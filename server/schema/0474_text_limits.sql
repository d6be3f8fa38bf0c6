-- Texts are bounded as the program's store bounds them: a title or a name at
-- 1,000 characters, a description or a note at 100,000. A longer text from
-- any client (another user's included) is refused with 22001, as PostgreSQL
-- refuses a value too long for its type, so no partner can make every
-- device that shares an item hold and draw megabytes of one title. The
-- check reads the length alone unless the text is too long: only then is
-- the function called, which names the column in its refusal.
--
-- Rows stored before the limits keep their texts (NOT VALID checks new and
-- changed rows only).

-- Volatile, as a function that only raises is: an immutable one would be run
-- once while the statement is planned, whatever the text.
CREATE FUNCTION private.refuse_long_text(what text, size integer) RETURNS boolean
    LANGUAGE plpgsql VOLATILE
    SET search_path = ''
AS $$
BEGIN
    RAISE EXCEPTION '% is longer than % characters', what, size USING ERRCODE = '22001';
END
$$;

REVOKE ALL ON FUNCTION private.refuse_long_text(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.refuse_long_text(text, integer) TO anon, authenticated, service_role;

DO $$
DECLARE
    bounded record;
BEGIN
    FOR bounded IN
        SELECT c.table_name, c.column_name, l.size
        FROM information_schema.columns c
        JOIN information_schema.tables t
            ON t.table_schema = c.table_schema AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE'
        JOIN (VALUES
            ('title', 1000), ('name', 1000), ('display_name', 1000), ('author_name', 1000),
            ('category_name', 1000), ('file_name', 1000), ('partner_name', 1000), ('habit_owner_name', 1000),
            ('completed_by_name', 1000), ('deleted_by_name', 1000), ('item_title', 1000), ('location', 1000),
            ('item_location', 1000), ('label', 1000),
            ('description', 100000), ('text', 100000), ('notes', 100000), ('personal_notes', 100000),
            ('note', 100000), ('item_description', 100000), ('cancellation_reason', 100000),
            ('reschedule_reason', 100000)
        ) AS l(column_name, size) ON l.column_name = c.column_name
        WHERE c.table_schema = 'public' AND c.data_type = 'text'
        ORDER BY c.table_name, c.column_name
    LOOP
        EXECUTE format('ALTER TABLE public.%1$I ADD CONSTRAINT %2$I CHECK (%3$I IS NULL '
                       'OR char_length(%3$I) <= %4$s OR private.refuse_long_text(%5$L, %4$s)) NOT VALID',
                       bounded.table_name, bounded.table_name || '_' || bounded.column_name || '_length',
                       bounded.column_name, bounded.size,
                       bounded.table_name || '.' || bounded.column_name);
    END LOOP;
END
$$;
